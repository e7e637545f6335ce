/*
 * Fills the four page format texts from the string table, converting each loaded string to UTF-8
 * bytes for the page writer.
 */
#include "wizard/generation/CPageTemplates.h"

#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

CPageTemplates CPageTemplates::FromStringTable()
{
    CPageTemplates templates;
    templates.desktopPage = LoadString(IDS_DESKTOP_TEMPLATE).toUtf8();
    templates.frameText = LoadString(IDS_FRAME_TEXT).toUtf8();
    templates.photoLine = LoadString(IDS_PHOTO_LINE).toUtf8();
    templates.slideShowPage = LoadString(IDS_SLIDESHOW_TEMPLATE).toUtf8();
    return templates;
}

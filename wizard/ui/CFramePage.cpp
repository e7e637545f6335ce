/*
 * Binds the colour page to the document's frame colour: the page reads it through GetDocColor and
 * writes it back through SetDocColor.
 */
#include "wizard/ui/CFramePage.h"

#include "wizard/resources/ResourceIds.h"

CFramePage::CFramePage(const CPageContext& context, const QString& caption)
    : CColorPage(context, caption, IDD_FRAME_COLOR,
                 QStringLiteral("Pick a color for your picture frame..."))
{}

COLORREF CFramePage::GetDocColor() const
{
    return GetPhotoDoc()->GetFrameColor();
}

void CFramePage::SetDocColor(COLORREF color)
{
    GetPhotoDoc()->SetFrameColor(color);
}

#include "CFramePage.h"

#include "ResourceIds.h"

CFramePage::CFramePage(const QString& caption)
    : CWizardPage(caption, IDD_FRAME_COLOR, {IDB_HEADER_SIDE, HeaderPlacement::Left, QStringLiteral("Pick a color for your picture frame...")})
{
}

#include "CIntroPage.h"

#include "ResourceIds.h"

CIntroPage::CIntroPage(const QString& caption)
    : CWizardPage(caption, IDD_INTRO, {IDB_HEADER_PORTRAIT, HeaderPlacement::Left, QStringLiteral("")})
{
}

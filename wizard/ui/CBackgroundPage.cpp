#include "CBackgroundPage.h"

#include "ResourceIds.h"

CBackgroundPage::CBackgroundPage(const QString& caption)
    : CWizardPage(caption, IDD_BACKGROUND,
                  {IDB_HEADER_SIDE, HeaderPlacement::Left,
                   QStringLiteral("Pick a background pattern...")})
{
}

int CBackgroundPage::OnWizardBack()
{
    return IDD_OPTION;
}

int CBackgroundPage::OnWizardNext()
{
    // With or without a pattern: the desktop then keeps its green.
    return IDD_SELECT;
}

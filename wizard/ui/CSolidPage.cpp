#include "CSolidPage.h"

#include "ResourceIds.h"

CSolidPage::CSolidPage(const QString& caption)
    : CWizardPage(caption, IDD_SOLID,
                  {IDB_HEADER_SIDE, HeaderPlacement::Left,
                   QStringLiteral("Pick a background color...")})
{
}

int CSolidPage::OnWizardBack()
{
    return IDD_OPTION;
}

int CSolidPage::OnWizardNext()
{
    return IDD_SELECT;
}

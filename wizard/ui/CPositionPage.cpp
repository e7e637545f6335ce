#include "CPositionPage.h"

#include "ResourceIds.h"

CPositionPage::CPositionPage(const QString& caption)
    : CWizardPage(caption, IDD_POSITION, {IDB_HEADER_POSITION, HeaderPlacement::Left, QStringLiteral("Size and Position your Photos...")})
{
}

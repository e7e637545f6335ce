#include "CFinalPage.h"

#include "ResourceIds.h"

CFinalPage::CFinalPage(const QString& caption)
    : CWizardPage(caption, IDD_INTRO, {IDB_HEADER_PORTRAIT, HeaderPlacement::Left, QStringLiteral("Now Ready to Update your Desktop...")})
{
}

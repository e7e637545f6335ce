#include "COptionPage.h"

#include "CPhotoDoc.h"
#include "ResourceIds.h"

namespace {
// Where Next leads for each kind of background.
int NextPageFor(qint32 kind)
{
    switch (kind) {
    case BK_PATTERN:
        return IDD_BACKGROUND;
    case BK_SOLID:
        return IDD_SOLID;
    default:
        return 0;
    }
}
} // namespace

COptionPage::COptionPage(const QString& caption)
    : CWizardPage(caption, IDD_OPTION,
                  {IDB_HEADER_SIDE, HeaderPlacement::Left, QStringLiteral("Select your wallpaper...")})
{
}

bool COptionPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_nNextPage = NextPageFor(GetPhotoDoc()->GetBackground());
    return true;
}

int COptionPage::OnWizardBack()
{
    // The introduction, although the final page shares its template: the
    // first page with that template wins.
    return IDD_INTRO;
}

int COptionPage::OnWizardNext()
{
    return m_nNextPage;
}

#include "CSelectPage.h"

#include "CPhotoDoc.h"
#include "CReSelectPage.h"
#include "CWizardSheet.h"
#include "ResourceIds.h"
#include "StringTable.h"

CSelectPage::CSelectPage(const QString& caption)
    : CWizardPage(caption, IDD_SELECT,
                  {IDB_HEADER_TOP, HeaderPlacement::Top,
                   QStringLiteral("Select photos to display...")})
{
}

bool CSelectPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_nSelected = GetPhotoDoc()->m_photos.GetCount();
    return true;
}

int CSelectPage::OnWizardNext()
{
    if (m_nSelected > 0)
        return 0;
    CReSelectPage* message = GetSheet()->GetReSelectPage();
    message->m_nNextPage = -1;
    message->m_nBackPage = IDD_SELECT;
    message->m_strText = LoadString(IDS_NO_PHOTOS_TEXT);
    message->m_strHeading = QStringLiteral("Please select some photos...");
    return IDD_RESELECT;
}

#include "CReSelectPage.h"

#include "CPhotoDoc.h"
#include "CWizardSheet.h"
#include "ResourceIds.h"

#include <QApplication>
#include <QLabel>

CReSelectPage::CReSelectPage(const QString& caption)
    : CWizardPage(caption, IDD_RESELECT, {IDB_STOP, HeaderPlacement::Left, QString()})
{
}

bool CReSelectPage::DoDataExchange(bool bSaveAndValidate)
{
    // Both controls are read-only: only the page writes them.
    if (!bSaveAndValidate) {
        if (auto* text = qobject_cast<QLabel*>(GetDlgItem(IDC_DESCRIPTION)))
            text->setText(m_strText);
        if (auto* heading = qobject_cast<QLabel*>(GetDlgItem(IDC_HEADING)))
            heading->setText(m_strHeading);
    }
    return true;
}

bool CReSelectPage::OnSetActive()
{
    QApplication::beep();
    CWizardPage::OnSetActive();
    // After the base's request, so that Next stays disabled.
    if (GetPhotoDoc()->m_photos.GetCount() == 0)
        GetSheet()->SetWizardButtons(PSWIZB_BACK);
    return true;
}

int CReSelectPage::OnWizardBack()
{
    return m_nBackPage;
}

int CReSelectPage::OnWizardNext()
{
    return m_nNextPage;
}

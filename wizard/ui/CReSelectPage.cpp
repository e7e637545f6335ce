/*
 * Shows the page explaining that no photos were chosen, writing its heading and text only when
 * data goes to the controls. It beeps on each activation and, while the document holds no photos,
 * leaves only Back enabled. Back returns to the photo selection page.
 */
#include "wizard/ui/CReSelectPage.h"

#include "frame/IWizardFrame.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

#include <QApplication>
#include <QLabel>

CReSelectPage::CReSelectPage(const CPageContext& context, const QString& caption)
    : CWizardPage(context, caption, IDD_RESELECT, {IDB_STOP, HeaderPlacement::Left, QString()})
{}

bool CReSelectPage::DoDataExchange(bool bSaveAndValidate)
{
    // Both controls are read-only: only the page writes them.
    if (!bSaveAndValidate) {
        if (auto* text = qobject_cast<QLabel*>(GetDlgItem(IDC_DESCRIPTION)))
            text->setText(LoadString(IDS_NO_PHOTOS_TEXT));
        if (auto* heading = qobject_cast<QLabel*>(GetDlgItem(IDC_HEADING)))
            heading->setText(QStringLiteral("Please select some photos..."));
    }
    return true;
}

bool CReSelectPage::OnSetActive()
{
    // The beep sounds on every activation, before the base sets up the page.
    QApplication::beep();
    CWizardPage::OnSetActive();
    // After the base's request, so that Next stays disabled.
    if (GetPhotoDoc()->m_photos.GetCount() == 0)
        GetFrame().SetWizardButtons(PSWIZB_BACK);
    return true;
}

int CReSelectPage::OnWizardBack()
{
    return IDD_SELECT;
}

int CReSelectPage::OnWizardNext()
{
    return -1;
}

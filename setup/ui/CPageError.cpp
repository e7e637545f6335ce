#include "setup/ui/CPageError.h"

#include "common/CScaledBitmap.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CSetupChoices.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace setup {

CPageError::CPageError(const CSetupContext& context, const QString& title)
    : CWizardPage(context, title, IDD_SETUP_ERROR)
{}

void CPageError::BuildTemplate()
{
    m_pPicture = AddControl<CScaledBitmap>(1001, this, IDB_FAILURE);
    m_pPicture->setGeometry(DluRect(7, 7, 96, 143));
    auto* heading =
        AddControl<QLabel>(1004, this, QStringLiteral("Do you have X11 and Qt WebEngine?"));
    heading->setGeometry(DluRect(110, 10, 149, 12));
    AddTextBox(1000, DluRect(110, 28, 149, 122), true);
}

bool CPageError::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_pPicture->FitBitmap(0);
    auto* heading = static_cast<QLabel*>(GetDlgItem(1004));
    heading->setText(LoadSetupString(IDS_NO_DESKTOP_HEADING));
    heading->setFont(m_fontHeading);
    return true;
}

bool CPageError::OnSetActive()
{
    // Filled on each visit: a later check may have failed for another reason.
    // The reason goes on a line of its own below the explanation, so the user
    // sees what to put right without a terminal.
    QString text = LoadSetupString(IDS_NO_DESKTOP_TEXT);
    const QString& reason = GetChoices().noDesktopReason;
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    static_cast<QPlainTextEdit*>(GetDlgItem(1000))->setPlainText(text);
    return CWizardPage::OnSetActive();
}

int CPageError::OnWizardBack()
{
    return IDD_SETUP_READ;
}

int CPageError::OnWizardNext()
{
    return -1;
}

} // namespace setup

/*
 * The last page shows the ready texts. On Finish it hands CFinishThenClose a routine that shows
 * the waiting texts, runs Install into the folder held in the choices, and then replaces the
 * heading, text and picture with the outcome. SetTexts is where both the heading and the box are
 * set, the heading always by string number.
 */
#include "setup/ui/CPageLast.h"

#include "common/CScaledBitmap.h"
#include "frame/CWaitCursor.h"
#include "setup/engine/Install.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CSetupChoices.h"
#include "setup/ui/PageText.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace setup {

CPageLast::CPageLast(const CSetupContext& context, const QString& title)
    : CWizardPage(context, title, IDD_SETUP_LAST), m_finish(GetFrame())
{}

void CPageLast::BuildTemplate()
{
    SetWhiteBackground();
    AddBackground();
    m_pPicture = AddControl<CScaledBitmap>(1001, this, IDB_READY);
    m_pPicture->setGeometry(DluRect(7, 7, 96, 143));
    auto* heading = AddControl<QLabel>(1004, this, QStringLiteral("Static"));
    heading->setGeometry(DluRect(110, 10, 149, 12));
    AddTextBox(1000, DluRect(110, 28, 149, 122), false);
}

bool CPageLast::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_pPicture->FitBitmap(0);
    SetTexts(IDS_SETUP_READY, LoadSetupString(IDS_SETUP_READY_TEXT));
    GetDlgItem(1004)->setFont(m_fontHeading);
    return true;
}

void CPageLast::SetTexts(int heading, const QString& text)
{
    static_cast<QLabel*>(GetDlgItem(1004))->setText(LoadSetupString(heading));
    static_cast<QPlainTextEdit*>(GetDlgItem(1000))->setPlainText(BoxText(text));
}

bool CPageLast::OnWizardFinish()
{
    return m_finish.OnWizardFinish([this] {
        // The waiting texts replace the ready texts before the copy starts.
        SetTexts(IDS_PLEASE_WAIT, LoadSetupString(IDS_COPYING));
        CWaitCursor wait;
        // The window is not serviced while the files are copied; the waiting
        // texts are drawn before.
        repaint();
        QString error;
        // Install blocks until every file is handled; on failure its reason is left in error.
        if (Install(GetEngine(), GetChoices().folder, InstallReport(), &error)) {
            SetTexts(IDS_SETUP_SUCCESS, LoadSetupString(IDS_SETUP_DONE_TEXT));
            m_pPicture->FitBitmap(IDB_SUCCESS);
        } else {
            // The failure text ends in a line break, so the error begins on a line of its own.
            SetTexts(IDS_SETUP_PROBLEM, LoadSetupString(IDS_SETUP_FAILED_TEXT) + error);
            m_pPicture->FitBitmap(IDB_FAILURE);
        }
    });
}

} // namespace setup

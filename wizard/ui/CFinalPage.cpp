/*
 * Builds the wizard's last page on a panel page: a green link label as its bottom line, a heading
 * and description from the string table, and a finish step handed to m_finish as a callback. The
 * callback runs the desktop update and the wallpaper change under a wait cursor and collects their
 * problems as warnings. It shows those warnings, then replaces the header bitmap, heading and
 * description with the texts for the outcome.
 */
#include "wizard/ui/CFinalPage.h"

#include "common/CScaledBitmap.h"
#include "frame/CWaitCursor.h"
#include "platform/dialogs/IMessageBox.h"
#include "wizard/generation/DesktopUpdate.h"
#include "wizard/generation/OutcomeTexts.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CLinkLabel.h"
#include "wizard/ui/CWizardServices.h"

#include <QLabel>

CFinalPage::CFinalPage(const CPageContext& context, const QString& caption)
    : CPanelPage(context, caption, QString()), m_finish(GetFrame())
{}

QString CFinalPage::WebAddress()
{
    return QStringLiteral("https://www.quorval.example");
}

QLabel* CFinalPage::CreateBottomLine(QWidget* panel)
{
    // Kept in m_link because OnInitDialog sets its text and target and uses it without a null
    // check.
    m_link = new CLinkLabel(GetServices().urls, GetServices().messages, panel);
    QPalette colors = m_link->palette();
    colors.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    m_link->setPalette(colors);
    return m_link;
}

bool CFinalPage::OnInitDialog()
{
    CPanelPage::OnInitDialog();
    m_link->setText(QStringLiteral("Visit ") + WebAddress());
    m_link->m_strTarget = WebAddress();
    // The heading is restyled only when the item exists and is a QLabel; qobject_cast gives null
    // otherwise.
    if (auto* heading = qobject_cast<QLabel*>(GetDlgItem(IDC_HEADING))) {
        heading->setFont(m_fontHeading);
        heading->setText(LoadString(IDS_READY_TITLE));
    }
    SetDescription(LoadString(IDS_FINAL_TEXT));
    return true;
}

bool CFinalPage::OnWizardFinish()
{
    // The finish work goes to m_finish as a callback, and this returns whatever m_finish answers.
    return m_finish.OnWizardFinish([this] {
        const CWizardServices& services = GetServices();
        EOutcome outcome = EOutcome::Failed;
        QStringList warnings;
        {
            // The update blocks the window until it returns.
            CWaitCursor wait;
            outcome = RunDesktopUpdate(*GetPhotoDoc(), services.store, services.clock,
                                       services.activeDesktop, nullptr, &warnings);
            // The pages and the slide show work without it: the user hears
            // of a desktop that kept its wallpaper, and the update stands.
            QString reason;
            // A wallpaper failure only adds a warning; the outcome stays the one the update
            // returned.
            if (!ApplyDesktopBackground(*GetPhotoDoc(), services.desktopWallpaper, &reason))
                warnings.append(
                    QStringLiteral("The desktop's wallpaper could not be changed: %1").arg(reason));
        }
        // Shown after the block has closed, so the wait cursor is gone before any message appears.
        ShowEach(services.messages, warnings);
        // The outcome alone picks the header bitmap, the heading's title and the description text.
        const COutcomeTexts texts = GetOutcomeTexts(outcome);
        m_header->FitBitmap(texts.bitmap);
        if (auto* heading = qobject_cast<QLabel*>(GetDlgItem(IDC_HEADING)))
            heading->setText(texts.title);
        SetDescription(texts.text);
    });
}

/*
 * The read-me page loads Readme.txt from the distribution folder once, when the dialog is set up,
 * and shows it decoded as UTF-8. On Next it runs the desktop host check, clearing the previous
 * reason first so that the problem page shows only this check's reason.
 */
#include "setup/ui/CPageRead.h"

#include "frame/CWaitCursor.h"
#include "platform/activedesktop/IDesktopHostProbe.h"
#include "setup/resources/SetupIds.h"
#include "setup/ui/CSetupChoices.h"
#include "setup/ui/CSetupServices.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace setup {

namespace {
constexpr int kChunk = 79;
} // namespace

CPageRead::CPageRead(const CSetupContext& context, const QString& title)
    : CWizardPage(context, title, IDD_SETUP_READ)
{}

void CPageRead::BuildTemplate()
{
    SetWhiteBackground();
    AddTextBox(1000, DluRect(0, 0, 266, 157), true);
}

bool CPageRead::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    auto* text = static_cast<QPlainTextEdit*>(GetDlgItem(1000));
    const QByteArray bytes = ReadText(GetServices().programFolder + QStringLiteral("Readme.txt"));
    text->setPlainText(QString::fromUtf8(bytes));
    text->setFont(m_fontHeading);
    return true;
}

QByteArray CPageRead::ReadText(const QString& path)
{
    QFile file(path);
    // A missing path, or a path that is a folder, gives empty text instead of an error.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text;
    char chunk[kChunk];
    qint64 got;
    while ((got = file.read(chunk, kChunk)) > 0)
        text.append(chunk, int(qstrnlen(chunk, size_t(got))));
    return text;
}

int CPageRead::OnWizardNext()
{
    // The check loads a web page and blocks until it has an answer.
    const CWaitCursor wait;
    QString& reason = GetChoices().noDesktopReason;
    reason.clear();
    // 0 lets the sheet go on to its next page; the problem page's number sends the user there
    // instead.
    return GetServices().probe.HasActiveDesktop(&reason) ? 0 : IDD_SETUP_ERROR;
}

} // namespace setup

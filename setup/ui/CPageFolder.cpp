/*
 * Keeps the install folder in the shared choices, where the last page reads it. OnInitDialog sets
 * the folder to the engine's default and shows it. OnChange replaces it with a folder the user
 * picks, and DoDataExchange copies it between the choices and the read-only edit, reading the edit
 * only when asked to save.
 */
#include "setup/ui/CPageFolder.h"

#include "common/CScaledBitmap.h"
#include "platform/dialogs/IFolderChooser.h"
#include "setup/engine/Install.h"
#include "setup/resources/SetupIds.h"
#include "setup/ui/CSetupChoices.h"
#include "setup/ui/CSetupServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace setup {

namespace {
// `path` when it is a folder, else its nearest parent that is one.
QString NearestExistingFolder(const QString& path)
{
    // cleanPath removes trailing slashes and ".." parts, so each step up yields a real parent. For
    // example, "/a/b/c", where only "/a" exists, becomes "/a/b" and then "/a".
    QString folder = QDir::cleanPath(path);
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // At the root, path() returns the same string, so the loop stops there instead of
        // spinning; the result may then not be an existing folder.
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}
} // namespace

CPageFolder::CPageFolder(const CSetupContext& context, const QString& title)
    : CWizardPage(context, title, IDD_SETUP_FOLDER)
{}

void CPageFolder::BuildTemplate()
{
    m_pPicture = AddControl<CScaledBitmap>(1001, this, IDB_FOLDER);
    m_pPicture->setGeometry(DluRect(7, 7, 80, 143));
    auto* caption =
        new QLabel(QStringLiteral("Glimmerbox Desktop will be installed in this folder:"), this);
    caption->setWordWrap(true);
    caption->setGeometry(DluRect(95, 30, 164, 20));
    auto* folder = AddControl<QLineEdit>(1002, this);
    folder->setReadOnly(true);
    folder->setGeometry(DluRect(95, 54, 164, 13));
    auto* change = AddControl<QPushButton>(1003, this, QStringLiteral("&Change"));
    change->setGeometry(DluRect(209, 72, 50, 14));
    connect(change, &QPushButton::clicked, this, &CPageFolder::OnChange);
}

bool CPageFolder::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_pPicture->FitBitmap(0);
    GetChoices().folder = DefaultInstallFolder();
    UpdateData(false);
    return true;
}

bool CPageFolder::DoDataExchange(bool bSaveAndValidate)
{
    auto* folder = static_cast<QLineEdit*>(GetDlgItem(1002));
    if (bSaveAndValidate)
        GetChoices().folder = folder->text();
    else
        folder->setText(GetChoices().folder);
    return true;
}

void CPageFolder::OnChange()
{
    // The install folder is usually not there yet, and the one suggested lies
    // below the hidden ~/.local, which the chooser must show to reach it.
    const QByteArray chosen = GetServices().folderChooser.ChooseFolder(
        this, QStringLiteral("Where do you want Glimmerbox installed?"),
        NearestExistingFolder(GetChoices().folder), IFolderChooser::HiddenFolders::Shown);
    // An empty result means the user cancelled, so the current folder stays.
    if (chosen.isEmpty())
        return;
    QString& folder = GetChoices().folder;
    // decodeName turns the file system's encoded bytes back into a QString.
    folder = QFile::decodeName(chosen);
    // Avoids a doubled slash when the chosen folder is "/" itself.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Installs into a subfolder of the chosen one, so "/opt" becomes "/opt/DeskReel".
    folder += QStringLiteral("DeskReel");
    UpdateData(false);
}

} // namespace setup

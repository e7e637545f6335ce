/*
 * Removes an installation step by step, in a fixed order. It switches the slide show off, puts
 * back the saved wallpaper and ends the desktop host. Then it deletes the state and autostart
 * files, the launchers and the distributed files. User files are deleted only when purging; the
 * web engine's profile folders and any folders left empty go after them. DefaultPlaces gathers all
 * these paths from the standard locations. Each step prints its outcome to the stream. A failure
 * never stops the later steps; it is printed and the first one is kept, and Run returns 0 only if
 * no step failed.
 */
#include "setup/app/CUninstall.h"

#include "common/DataFileNames.h"
#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "platform/activedesktop/HostCommands.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/settings/CIniUserProfile.h"
#include "platform/shell/IDesktopShell.h"
#include "setup/app/RemovePaths.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/engine/Install.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "wizard/store/CSettingsStore.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace setup {

namespace {
constexpr char kCompany[] = "Quorval Software";

// The files the wizard keeps for the user: the folder lists, the last run
// and the pages it generated.
const char* const kUserFiles[] = {kPhotoFoldersFile, kBackgroundFoldersFile, kLastRunFile,
                                  kDesktopPageFile, kSlideShowPageFile};

QString Below(const QString& folder, const QString& name)
{
    // Joins the two parts with the install engine's own rule, so the paths match those the
    // installer wrote.
    return CInstallEngine::JoinPath(folder, name);
}
} // namespace

CUninstall::Places CUninstall::DefaultPlaces(const QString& installFolder)
{
    const QString company = QString::fromLatin1(kCompany);
    // The wizard goes by its program's name.
    const QString wizard = QString::fromLatin1(kWizardProgram);
    const QString host = QString::fromLatin1(CDeskHostLauncher::kHostName);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The web engine keeps a named profile below the program's own data and
    // cache folders, "<company>/<program>/QtWebEngine/<profile>". The host's
    // profile is named after it; the wizard's pages share the engine's
    // default one, under the wizard's name alone, since the wizard names no
    // company.
    const QString hostData = Below(Below(data, company), host);
    const QString hostCache = Below(Below(cache, company), host);
    const QString wizardData = Below(data, wizard);
    const QString wizardCache = Below(cache, wizard);
    Places places;
    places.installFolder = installFolder;
    places.dataFolder = CSettingsStore::DefaultDataFolder(wizard);
    places.settingsFile = CIniUserProfile::DefaultPath(wizard);
    places.stateFile = CActiveDesktopState::DefaultPath();
    places.wallpaperState = CWallpaperKeeper::DefaultPath();
    places.autostartEntry = CAutostartEntry::DefaultPath();
    places.hostSocket = CDeskHostLauncher::CommandSocketPath();
    places.hostLock = CDeskHostLauncher::InstanceLockPath();
    places.engineFolders = {Below(hostData, QStringLiteral("QtWebEngine")),
                            Below(hostCache, QStringLiteral("QtWebEngine")),
                            Below(wizardData, QStringLiteral("QtWebEngine")),
                            Below(wizardCache, QStringLiteral("QtWebEngine"))};
    // Children come before their parents, for example hostData before <data>/<company>. Removing
    // the list in order then lets a parent become empty before it is tried.
    places.ownFolders = {hostData,    Below(data, company),  hostCache, Below(cache, company),
                         wizardCache, Below(config, company)};
    return places;
}

QString CUninstall::FindInstallFolder()
{
    // When the login entry starts a program with the host's name, its folder is the install
    // folder. For example, "/opt/x/<host>" gives "/opt/x". Otherwise the default folder is used.
    const QFileInfo host(CAutostartEntry::Program(CAutostartEntry::DefaultPath()));
    if (host.fileName() == QLatin1String(CDeskHostLauncher::kHostName))
        return host.absolutePath();
    return DefaultInstallFolder();
}

CUninstall::CUninstall(IDesktopShell& shell, Places places, QTextStream& out,
                       IDesktopWallpaper* desktopWallpaper)
    : m_shell(shell), m_places(std::move(places)), m_out(out), m_pDesktopWallpaper(desktopWallpaper)
{}

int CUninstall::Run(bool purge)
{
    m_out << "Uninstalling Glimmerbox from " << m_places.installFolder << '\n';
    m_out.flush();
    // Switched off first: a host that still reads the state as on writes
    // its login entry back, and shows its page until it ends.
    TurnOffActiveDesktop();
    PutBackDesktopWallpaper();
    // The state and login files are removed only after the host has ended, since a running host
    // may write its login entry back.
    EndHost();
    RemoveFile(m_places.stateFile);
    RemoveFile(m_places.autostartEntry);
    RemoveLaunchers();
    RemoveInstalledFiles();
    RemoveOrKeepUserFiles(purge);
    RemoveEngineFolders();
    RemoveEmptyFolders(m_places.ownFolders);
    // The data folder is tried only when purging, since otherwise the kept user files are in it. A
    // data folder equal to the install folder is left for the step below.
    if (purge && m_places.dataFolder != m_places.installFolder)
        RemoveEmptyFolders({m_places.dataFolder});
    // The install folder goes last, after its files and subfolders. Like the others, it is removed
    // only if empty.
    RemoveEmptyFolders({m_places.installFolder});
    if (m_strFirstFailure.isEmpty()) {
        m_out << "Glimmerbox was uninstalled\n";
        return 0;
    }
    m_out << "Glimmerbox could not be completely uninstalled: " << m_strFirstFailure << '\n';
    return 1;
}

void CUninstall::TurnOffActiveDesktop()
{
    const QString& state = m_places.stateFile;
    CActiveDesktop desktop(state, nullptr);
    // Nothing is done when there is no state file or the slide show is already off.
    if (QFileInfo::exists(state) && desktop.PendingState().bActiveDesktop) {
        COMPONENTSOPT options;
        QString reason;
        desktop.GetDesktopItemOptions(options);
        // Only the on/off flag is changed; the other options are read and written back as they
        // were.
        options.fActiveDesktop = 0;
        if (desktop.SetDesktopItemOptions(options) != AdResult::Ok ||
            desktop.ApplyChanges(AD_APPLY_SAVE, &reason) != AdResult::Ok)
            Failed(QStringLiteral("Cannot switch the slide show off: ") + reason);
        else
            m_out << "  Switched the slide show off\n";
    }
}

void CUninstall::PutBackDesktopWallpaper()
{
    const QString& state = m_places.wallpaperState;
    if (state.isEmpty() || !QFileInfo::exists(state))
        return;
    CWallpaperKeeper keeper(m_pDesktopWallpaper, state);
    // The wallpaper saved for another desktop than this session's can only
    // be put back there: its record stays for the next uninstall.
    if (!keeper.HasDesktopProgram()) {
        m_out << "  Kept " << state << " (the desktop whose wallpaper it holds does not run)\n";
        return;
    }
    QString reason;
    if (!keeper.Restore(&reason)) {
        Failed(QStringLiteral("Cannot put back the desktop's wallpaper: ") + reason);
        return;
    }
    m_out << "  Put back the desktop's wallpaper\n";
    // The record is deleted only after a successful restore, so a failed restore leaves it for a
    // later try.
    RemoveFile(state);
}

void CUninstall::EndHost()
{
    bool wasRunning = false;
    QString reason;
    // A host that was not running counts as success; only a failed attempt to end it is reported
    // as a failure.
    if (!QuitDeskHost(m_places.hostSocket, m_places.hostLock, wasRunning, &reason))
        Failed(reason);
    else
        m_out << (wasRunning ? "  Ended the desktop host\n" : "  No desktop host was running\n");
}

void CUninstall::RemoveLaunchers()
{
    const QString launcher = QLatin1String(kShortcutName) + QStringLiteral(".desktop");
    // The launcher is looked for on the desktop and in the programs menu. An empty folder name
    // means the shell has no such folder, and it is skipped.
    for (const QString& folder : {m_shell.DesktopFolder(), m_shell.ProgramsFolder()}) {
        if (!folder.isEmpty())
            RemoveFile(Below(folder, launcher));
    }
    const QString icons = m_shell.IconFolder();
    if (!icons.isEmpty())
        RemoveFile(Below(icons, QLatin1String(CInstallEngine::kIconName) + QStringLiteral(".svg")));
}

void CUninstall::RemoveInstalledFiles()
{
    const QString& folder = m_places.installFolder;
    // Without the folder no file of the distribution can be removed. The sample and support files
    // are skipped too, and the run fails.
    if (!QFileInfo(folder).isDir()) {
        Failed(QStringLiteral("There is no install folder %1; name it with --target").arg(folder));
        return;
    }
    // Only what the installer put there: the distribution's own list.
    for (int id = IDS_PROGRAM_FILE_FIRST; id <= IDS_PROGRAM_FILE_LAST; ++id)
        RemoveFile(Below(folder, CInstallEngine::InstalledName(LoadSetupString(id))));
    // Each range of string ids is inclusive at both ends.
    RemoveFilesInFolders(IDS_SAMPLE_FILE_FIRST, IDS_SAMPLE_FILE_LAST);
    RemoveFilesInFolders(IDS_SUPPORT_FILE_FIRST, IDS_SUPPORT_FILE_LAST);
}

void CUninstall::RemoveFilesInFolders(int firstId, int lastId)
{
    QStringList folders;
    for (int id = firstId; id <= lastId; ++id) {
        const QString entry = LoadSetupString(id);
        // Each entry names a subfolder and a file. The file's installed name is removed from that
        // subfolder.
        const QString folder = Below(m_places.installFolder, CInstallEngine::FolderPart(entry));
        RemoveFile(Below(folder, CInstallEngine::InstalledName(CInstallEngine::FilePart(entry))));
        // Two files in one subfolder list it only once, so it is tried once, after all its files
        // are gone.
        if (!folders.contains(folder))
            folders.append(folder);
    }
    // Subfolders are removed only once they are empty, so anything the user added to them keeps
    // them in place.
    RemoveEmptyFolders(folders);
}

void CUninstall::RemoveOrKeepUserFiles(bool purge)
{
    QStringList folders{m_places.installFolder};
    // When the data folder is the install folder, its user files are listed once, not twice.
    if (m_places.dataFolder != m_places.installFolder)
        folders.append(m_places.dataFolder);
    QStringList files;
    for (const QString& folder : folders) {
        for (const char* name : kUserFiles)
            files.append(Below(folder, QLatin1String(name)));
    }
    files.append(m_places.settingsFile);
    for (const QString& file : files) {
        if (purge)
            RemoveFile(file);
        else if (QFileInfo::exists(file))
            m_out << "  Kept " << file << '\n';
    }
}

void CUninstall::RemoveEngineFolders()
{
    for (const QString& folder : m_places.engineFolders) {
        ERemoval outcome = ERemoval::Absent;
        QString reason;
        // The outcome stays Absent unless the call sets it, and Report prints nothing for Absent.
        const bool done = RemoveOwnFolder(folder, outcome, &reason);
        Report(done, outcome, folder, reason);
    }
}

void CUninstall::RemoveEmptyFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        ERemoval outcome = ERemoval::Absent;
        QString reason;
        const bool done = RemoveFolderIfEmpty(folder, outcome, &reason);
        Report(done, outcome, folder, reason);
    }
}

void CUninstall::Report(bool done, ERemoval outcome, const QString& path, const QString& reason)
{
    // Absent prints nothing, so missing files and folders do not fill the output.
    if (!done)
        Failed(reason);
    else if (outcome == ERemoval::Removed)
        m_out << "  Removed " << path << '\n';
    else if (outcome == ERemoval::Kept)
        m_out << "  Kept " << path << " (it is not empty)\n";
    // Flushed after every path, so the output keeps up with the work even if the run stops part
    // way.
    m_out.flush();
}

void CUninstall::RemoveFile(const QString& path)
{
    ERemoval outcome = ERemoval::Absent;
    QString reason;
    const bool done = RemoveFileOrLink(path, outcome, &reason);
    Report(done, outcome, path, reason);
}

void CUninstall::Failed(const QString& reason)
{
    m_out << "  " << reason << '\n';
    m_out.flush();
    // Only the first reason is kept for Run's summary; every reason is still printed here.
    if (m_strFirstFailure.isEmpty())
        m_strFirstFailure = reason;
}

} // namespace setup

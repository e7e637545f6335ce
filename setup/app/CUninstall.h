#pragma once

#include <QString>
#include <QStringList>

class IDesktopShell;
class IDesktopWallpaper;
class QTextStream;

namespace setup {

enum class ERemoval;

// Takes Glimmerbox off the computer for this user, without a window: ends
// the desktop host, removes what the installer made and what the programs
// keep for themselves, and leaves the user's own files unless asked to
// purge them. Every path it removes or keeps is printed; a step that fails
// is printed and the others still run.
class CUninstall
{
public:
    // Where the installation and the programs' own files are.
    struct Places
    {
        QString installFolder;
        QString dataFolder;     // the wizard's per-user data folder
        QString settingsFile;   // the wizard's settings
        QString stateFile;      // the Active Desktop state
        QString wallpaperState; // the desktop program's wallpaper before ours
        QString autostartEntry;
        QString hostSocket; // where the running host takes commands
        QString hostLock;   // held by the running host
        // The web engines' storage and caches: the programs' alone, removed whole.
        QStringList engineFolders;
        // Folders the programs made around their files; removed once empty,
        // inner ones first.
        QStringList ownFolders;
    };

    // This user's places, with the programs installed in `installFolder`.
    static Places DefaultPlaces(const QString& installFolder);

    // The install folder as the programs themselves record it: the folder
    // the host's login entry starts it from, else the installer's default.
    static QString FindInstallFolder();

    // `desktopWallpaper` is the wallpaper setting of the desktop program
    // that draws this session's desktop; null where none we know does.
    CUninstall(IDesktopShell& shell, Places places, QTextStream& out,
               IDesktopWallpaper* desktopWallpaper = nullptr);

    // Removes the installation; with `purge` also the wizard's settings and
    // data files. 0 when all of it went as it should, 1 otherwise.
    int Run(bool purge);

private:
    void TurnOffActiveDesktop();
    void PutBackDesktopWallpaper();
    void EndHost();
    void RemoveLaunchers();
    void RemoveInstalledFiles();
    // Removes the distribution's files of the ids `firstId` to `lastId`, each
    // in its folder of the install folder, then those folders once empty.
    void RemoveFilesInFolders(int firstId, int lastId);
    void RemoveOrKeepUserFiles(bool purge);
    void RemoveEngineFolders();
    void RemoveEmptyFolders(const QStringList& folders);

    // Prints what became of `path`; a failure is remembered for the outcome.
    void Report(bool done, ERemoval outcome, const QString& path, const QString& reason);
    void RemoveFile(const QString& path);
    void Failed(const QString& reason);

    IDesktopShell& m_shell;
    Places m_places;
    QTextStream& m_out;
    IDesktopWallpaper* m_pDesktopWallpaper;
    QString m_strFirstFailure;
};

} // namespace setup

#pragma once

#include <QString>

class IDesktopShell;
class ILzExpander;

// Copies the distribution onto the computer: expands one distribution file
// at a time into the target folder, creates folders with their parents,
// makes the launchers, and keeps the message of the last step for the
// installer to show.
//
// Folders are at most kMaxFolderBytes - 1 bytes and the source and target
// path of a file at most kMaxPathBytes - 1, so that every folder fits the
// wizard's folder records; a longer one fails its step with a message that
// names it instead of being cut.
class CInstallEngine
{
public:
    static constexpr int kMaxFolderBytes = 259;
    static constexpr int kMaxPathBytes = 255;

    // `sourceFolder` is the distribution folder (setup's program folder);
    // `windowsFolder` the system's wallpaper folder (see SystemWallpaperFolder).
    CInstallEngine(ILzExpander& expander, IDesktopShell& shell, const QString& sourceFolder,
                   const QString& windowsFolder);
    virtual ~CInstallEngine();

    // The target folder becomes `folder`; nonzero when it exists afterwards.
    int SetTarget(const QString& folder);
    // Expands the distribution file `name` into the target folder under the
    // name the expander reports; nonzero when the file is in place.
    int ExpandFile(const QString& name);
    // Creates `path` with any missing parents; nonzero when it exists after.
    int CreateFolder(const QString& path);
    // Writes a launcher for `program` in the target folder on the desktop and
    // in the programs menu; the number made (0, 1 or 2).
    int CreateShortcuts(const QString& program, const QString& name);
    // Writes the launcher `linkFile` that starts `target`, with the icon that
    // CreateShortcuts installed; nonzero on success.
    int MakeShortcut(const QString& target, const QString& linkFile, const QString& description);

    QString LastMessage() const { return m_lastMessage; }
    // For the installation's own failures after the files (no launcher made).
    void SetLastMessage(const QString& message) { m_lastMessage = message; }
    // The system's wallpaper folder, without a trailing '/'; empty when there
    // is none. (The folder the background list names as the standard one.)
    QString WindowsFolder() const { return m_windowsFolder; }
    QString TargetFolder() const { return m_targetFolder; }
    QString SourceFolder() const { return m_sourceFolder; }

    // "/usr/share/backgrounds" when that folder exists, else empty.
    static QString SystemWallpaperFolder();

    // `folder` and `name` with one '/' between them; an empty folder gives
    // `name`.
    static QString JoinPath(const QString& folder, const QString& name);
    // The text before the last '/'; empty without one.
    static QString FolderPart(const QString& path);
    // The text after the last '/'; all of it without one.
    static QString FilePart(const QString& path);

    // The name of the launchers' icon in the icon theme.
    static constexpr char kIconName[] = "glimmerbox-wallpaper-wizard";

private:
    int CreateFolderOnce(const QString& path, bool& missingParent) const;
    bool FolderFits(const QString& folder);
    bool PathFits(const QString& path);
    bool InstallIcon();

    ILzExpander& m_expander;
    IDesktopShell& m_shell;
    QString m_sourceFolder;
    QString m_targetFolder;
    QString m_windowsFolder;
    QString m_lastMessage;
    QString m_iconName; // of the launchers, empty when the icon could not be installed
};

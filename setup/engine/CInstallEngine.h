#pragma once

#include "platform/shell/CDesktopEntry.h"

#include <QString>

#include <memory>

class CStagedFiles;
class IDesktopShell;
class ILzExpander;

// Copies the distribution onto the computer: expands one distribution file
// at a time into the target folder, creates folders with their parents,
// and makes the launchers. A step that fails says why through its `error`,
// a sentence the installer shows as it is.
//
// Folders are at most kMaxFolderBytes bytes and the source and target path
// of a file at most kMaxPathBytes, so that every folder fits the wizard's
// folder records with their terminating zero; a longer one fails its step
// with a message that names it instead of being cut. A folder whose name
// holds a control character is refused, since no launcher could start the
// wizard from it.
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

    // The target folder becomes `folder`, also when it cannot be made; true
    // when it exists afterwards.
    bool SetTarget(const QString& folder, QString* error = nullptr);
    // Expands the distribution file `name` into the target folder under the
    // name the expander reports; true when the file is in place. A file that
    // does not unpack to its InstalledName is damaged and not installed. A link in
    // the distribution is refused as damage; a link at the target's name is
    // replaced by the file.
    bool ExpandFile(const QString& name, QString* error = nullptr);
    // ExpandFile for many files: the file is written beside its installed
    // name, and CommitFiles puts it in place with all the others staged
    // since. Until then a crash leaves the installed name as it was. A file
    // staged but never committed is removed with the engine.
    bool StageFile(const QString& name, QString* error = nullptr);
    // Makes every staged file durable and puts it in place (see
    // CStagedFiles::Commit); true when all of them are.
    bool CommitFiles(QString* error = nullptr);
    // Creates `path` with any missing parents; true when it exists after.
    bool CreateFolder(const QString& path, QString* error = nullptr);
    // Writes a launcher for `program` in the target folder on the desktop and
    // in the programs menu; the number made (0, 1 or 2). With a `hostProgram`
    // of the target folder, the launcher offers to turn the slide show on and
    // off through it.
    int CreateShortcuts(const QString& program, const QString& name,
                        const QString& hostProgram = QString());
    // Writes the launcher `linkFile` that starts `target`, with the icon that
    // CreateShortcuts installed and `actions`.
    bool MakeShortcut(const QString& target, const QString& linkFile, const QString& description,
                      QString* error = nullptr, const QList<CDesktopEntry::SAction>& actions = {});
    // The system's wallpaper folder, without a trailing '/'; empty when there
    // is none. (The folder the background list names as the standard one.)
    QString WindowsFolder() const { return m_windowsFolder; }
    QString TargetFolder() const { return m_targetFolder; }
    QString SourceFolder() const { return m_sourceFolder; }

    // The name the distribution file `name` is installed as: a packed name
    // ending in '_' gets back the character its kind of file lost; any other
    // name stays. Empty for a name ending in '_' that the distribution does
    // not hold.
    static QString InstalledName(const QString& name);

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
    bool FolderFits(const QString& folder, QString* error);
    bool PathFits(const QString& path, QString* error);
    bool InstallIcon();

    ILzExpander& m_expander;
    IDesktopShell& m_shell;
    QString m_sourceFolder;
    QString m_targetFolder;
    QString m_windowsFolder;
    QString m_iconName; // of the launchers, empty when the icon could not be installed
    std::unique_ptr<CStagedFiles> m_staged;
};

/*
 * Copies the distribution's files into the install folder and writes the launchers and the icon.
 * StageFile checks each source and the name it unpacks to, has the expander copy it to a staged
 * path, makes programs runnable and records the pair in m_staged. CommitFiles then has
 * CStagedFiles put everything staged so far in place; ExpandFile does both for one file. Until
 * SetTarget is called, the target is the source folder, where StageFile finds the plain files
 * already in place. CreateShortcuts installs the icon first, because the launchers it writes
 * through the shell name it.
 */
#include "setup/engine/CInstallEngine.h"

#include "common/Failure.h"
#include "common/PathCompare.h"
#include "common/SaveFile.h"
#include "platform/files/ILzExpander.h"
#include "platform/shell/CDesktopEntry.h"
#include "platform/shell/IDesktopShell.h"
#include "setup/engine/CStagedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Every warning below goes to this category, so Qt's logging rules can turn the installer's
// messages on or off by this name.
Q_LOGGING_CATEGORY(lcSetup, "glimmerbox.setup")

namespace {
// The distribution's packed names and the character each gave up, by name
// ending: the expander reads it from the file, and a file that tells another
// (or is not packed at all) is damaged.
constexpr struct
{
    const char* ending;
    // The character that '_' replaced at the end of the packed name, and that InstalledName puts
    // back.
    char lost;
} kPackedEndings[] = {{"DeskRee_", 'l'}, {"DeskHos_", 't'}, {".dl_", 'l'},
                      {".do_", 'c'},     {".jp_", 'g'},     {".gi_", 'f'}};

const QString kCannotCreate = QStringLiteral("Cannot create directory");

int ByteLength(const QString& text)
{
    // Counts the bytes of the name as QFile::encodeName gives it to the file system, not QString
    // characters: a non-ASCII character can take several bytes.
    return int(QFile::encodeName(text).size());
}

// mkdir, where an existing folder counts as made but a file in the way does
// not; 0, or the system's error number.
int MakeFolder(const QString& path)
{
    // Mode 0777 is narrowed by the process umask as usual.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return 0;
    // errno is saved at once, because the QFileInfo call below may change it.
    const int failure = errno;
    // A folder that already exists counts as made, so CreateFolder can run again on an existing
    // path. A file in the way still returns EEXIST.
    return failure == EEXIST && QFileInfo(path).isDir() ? 0 : failure;
}

// The installer's sentence for a copy's failure, with what the system said
// behind it when it said anything.
QString CopyFailure(qint64 result, const QString& source, const QString& target,
                    const QString& reason)
{
    // said carries its own ": ", so each message reads as "Cannot access x" on its own or as
    // "Cannot access x: reason".
    const QString said = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    switch (result) {
    case ILzExpander::LZERROR_BADINHANDLE:
        return QStringLiteral("Cannot access ") + source + said;
    case ILzExpander::LZERROR_BADOUTHANDLE:
        return QStringLiteral("Cannot access ") + target + said;
    case ILzExpander::LZERROR_READ:
        return QStringLiteral("File is corrupt: ") + source + said;
    case ILzExpander::LZERROR_GLOBALLOC:
        return QStringLiteral("Cannot copy file ") + target + said;
    case ILzExpander::LZERROR_TOOLARGE:
        return QStringLiteral("File is corrupt: %1 (it would unpack to more than %2 MB, more "
                              "than any file of Glimmerbox)")
            .arg(source)
            .arg(ILzExpander::kMaxExpandedBytes / (1024 * 1024));
    case ILzExpander::LZERROR_GLOBLOCK:
        return QStringLiteral("File is in use. Cannot copy ") + target + said;
    default:
        // Any other negative result ends up here. When the system gave no reason, the message
        // suggests a full disk.
        return said.isEmpty() ? QStringLiteral("Cannot write file ") + target +
                                    QStringLiteral(" (is the disk full?)")
                              : QStringLiteral("Cannot write file ") + target + said;
    }
}

bool IsProgram(const QString& path)
{
    QFile file(path);
    // Reads only the first four bytes and counts the file as a program when they are the ELF
    // header. A file that cannot be opened or is shorter is no program.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7F"
                                                                        "ELF");
}

// Programs are installed with the run bit wherever they may be read; false
// with the system's reason when the bit cannot be set.
bool MakeRunnable(const QString& path, QString& reason)
{
    QFile file(path);
    QFileDevice::Permissions permissions = file.permissions();
    // The run bit follows each read bit, so 0644 becomes 0755, and a class of users who cannot
    // read the file gets no run bit.
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    if (file.setPermissions(permissions))
        return true;
    reason = file.errorString();
    return false;
}
} // namespace

// A windows folder whose encoded name is over kMaxFolderBytes is kept as empty instead of being
// refused.
CInstallEngine::CInstallEngine(ILzExpander& expander, IDesktopShell& shell,
                               const QString& sourceFolder, const QString& windowsFolder)
    : m_expander(expander), m_shell(shell), m_sourceFolder(sourceFolder),
      m_targetFolder(sourceFolder),
      m_windowsFolder(ByteLength(windowsFolder) <= kMaxFolderBytes ? windowsFolder : QString()),
      m_staged(std::make_unique<CStagedFiles>())
{}

CInstallEngine::~CInstallEngine() = default;

bool CInstallEngine::SetTarget(const QString& folder, QString* error)
{
    m_targetFolder = folder;
    // FolderFits runs before CreateFolder, so nothing is created for a name that no launcher could
    // start from. The target is stored even when a check fails.
    return FolderFits(folder, error) && CreateFolder(folder, error);
}

bool CInstallEngine::CreateFolder(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        qCWarning(lcSetup) << "No folder to create";
        return Fail(error, kCannotCreate + QStringLiteral(": no folder was named"));
    }
    // The folder is tried first, and its parent is made only on failure. The recursion therefore
    // climbs just as far as the first folder that exists: for /a/b/c with /a present, it makes
    // /a/b and then /a/b/c.
    if (MakeFolder(path) == 0)
        return true;
    // FolderPart of a name with no slash, or of a top-level one like "/opt", is empty, so the
    // recursion ends at the check above.
    if (!CreateFolder(FolderPart(path), error))
        return false;
    // The second attempt's error is the one reported; the first only showed that the parent was
    // missing.
    const int failure = MakeFolder(path);
    if (failure == 0)
        return true;
    const QString reason =
        QStringLiteral("%1 %2: %3").arg(kCannotCreate, path, qt_error_string(failure));
    qCWarning(lcSetup) << reason;
    return Fail(error, reason);
}

bool CInstallEngine::ExpandFile(const QString& name, QString* error)
{
    // CommitFiles puts in place everything staged so far, not only this file.
    return StageFile(name, error) && CommitFiles(error);
}

bool CInstallEngine::StageFile(const QString& name, QString* error)
{
    const QString source = JoinPath(m_sourceFolder, name);
    if (!PathFits(source, error))
        return false;
    // Only the distribution's own files are installed: a link there could
    // hand any file of this computer to the install folder.
    if (QFileInfo(source).isSymLink()) {
        const QString reason =
            QStringLiteral("File is corrupt: %1 (a link, not a file of the distribution)")
                .arg(source);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    QString expanded;
    if (!m_expander.GetExpandedName(source, expanded)) {
        qCWarning(lcSetup) << "Missing or unreadable:" << source;
        return Fail(error, QStringLiteral("Could not expand file ") + source);
    }
    const QString installed = InstalledName(FilePart(name));
    // The unpacked name must match the one InstalledName predicts. For example, "shell.dl_" must
    // unpack to "shell.dll". A name that ends in '_' but fits no known ending predicts nothing and
    // is refused as not a file of the distribution.
    if (FilePart(expanded) != installed) {
        const QString reason =
            installed.isEmpty()
                ? QStringLiteral("File is corrupt: %1 (not a file of the distribution)").arg(source)
                : QStringLiteral("File is corrupt: %1 (it does not unpack to %2)")
                      .arg(source, installed);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    const QString target = JoinPath(m_targetFolder, FilePart(expanded));
    if (!PathFits(target, error) || !RemoveSymbolicLink(target, error))
        return false;
    // Installing into the distribution folder finds the plain files in place.
    if (source == target || SameFileOnDisk(QFile::encodeName(source), QFile::encodeName(target)))
        return true;
    QString said;
    QString staged;
    const qint64 result = m_expander.CopyStaged(source, target, staged, &said);
    // CopyStaged returns a negative LZERROR code on failure; any result of 0 or more is success.
    if (result < 0) {
        const QString reason = CopyFailure(result, source, target, said);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    QString runReason;
    // A staged program that cannot be made runnable is deleted so it is never committed. The
    // message names the target, the path the user knows.
    if (IsProgram(staged) && !MakeRunnable(staged, runReason)) {
        QFile::remove(staged);
        const QString reason = QStringLiteral("Cannot access %1: %2").arg(target, runReason);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    // Only recorded here; the file reaches the target when CommitFiles runs.
    m_staged->Add(staged, target);
    return true;
}

bool CInstallEngine::CommitFiles(QString* error)
{
    return m_staged->Commit(error);
}

int CInstallEngine::CreateShortcuts(const QString& program, const QString& name,
                                    const QString& hostProgram)
{
    // The result counts the launchers written: 0, 1 or 2, one on the desktop and one in the
    // programs menu. A folder the shell does not name is skipped without counting as a failure.
    const QString target = JoinPath(m_targetFolder, program);
    QList<CDesktopEntry::SAction> actions;
    // With a host program, each launcher gets two extra actions that run the host with --on or
    // with --off.
    if (!hostProgram.isEmpty()) {
        const QString host = JoinPath(m_targetFolder, hostProgram);
        actions = {{QStringLiteral("SlideShowOn"),
                    QStringLiteral("Turn the slide show on"),
                    host,
                    {QStringLiteral("--on")}},
                   {QStringLiteral("SlideShowOff"),
                    QStringLiteral("Turn the slide show off"),
                    host,
                    {QStringLiteral("--off")}}};
    }
    const QString linkName = name + QStringLiteral(".desktop");
    // m_iconName is set before either launcher is written, because MakeShortcut reads it. When the
    // icon cannot be installed, the launchers name no icon.
    m_iconName = InstallIcon() ? QString::fromLatin1(kIconName) : QString();
    int made = 0;
    const QString desktop = m_shell.DesktopFolder();
    if (!desktop.isEmpty()) {
        const QString link = JoinPath(desktop, linkName);
        // With no error text asked for, a launcher that fails only leaves the count lower.
        if (MakeShortcut(target, link, name, nullptr, actions)) {
            // A launcher without the trust marks still starts after a
            // question, so their failure (no GVfs in the session) is no
            // failure of the installation.
            QString reason;
            if (!m_shell.TrustLauncher(link, &reason))
                qCWarning(lcSetup).noquote()
                    << "The desktop launcher will ask before it starts:" << reason;
            made = 1;
        }
    }
    const QString programs = m_shell.ProgramsFolder();
    if (!programs.isEmpty() &&
        MakeShortcut(target, JoinPath(programs, linkName), name, nullptr, actions))
        ++made;
    return made;
}

bool CInstallEngine::MakeShortcut(const QString& target, const QString& linkFile,
                                  const QString& description, QString* error,
                                  const QList<CDesktopEntry::SAction>& actions)
{
    if (!RemoveSymbolicLink(linkFile, error))
        return false;
    QString reason;
    const QByteArray entry = CDesktopEntry::ApplicationEntry(target, description, description,
                                                             m_iconName, &reason, actions);
    if (!CDesktopEntry::Write(linkFile, entry, true, &reason)) {
        qCWarning(lcSetup).noquote() << "Cannot write the launcher" << linkFile + ':' << reason;
        return Fail(error,
                    QStringLiteral("Cannot write the launcher %1: %2").arg(linkFile, reason));
    }
    return true;
}

QString CInstallEngine::InstalledName(const QString& name)
{
    // A name without a trailing '_' is installed under its own name. One with a trailing '_' but
    // no known ending gives the empty string.
    if (!name.endsWith(QLatin1Char('_')))
        return name;
    for (const auto& packed : kPackedEndings) {
        if (name.endsWith(QLatin1String(packed.ending)))
            return name.chopped(1) + QLatin1Char(packed.lost);
    }
    return QString();
}

QString CInstallEngine::JoinPath(const QString& folder, const QString& name)
{
    // An empty folder leaves the name relative, and a trailing '/' gets no second slash:
    // JoinPath("/", "a") is "/a".
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString CInstallEngine::FolderPart(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/opt" also gives the empty string, because its only slash is at index 0.
    return slash < 0 ? QString() : path.left(slash);
}

QString CInstallEngine::FilePart(const QString& path)
{
    // With no slash, lastIndexOf gives -1 and mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool CInstallEngine::FolderFits(const QString& folder, QString* error)
{
    // A folder no launcher can start a program from could be installed into
    // but never started: one with a line break or another control character,
    // or one that a desktop's launcher cannot name (see ExecValue).
    const bool control = std::any_of(folder.cbegin(), folder.cend(), [](QChar c) {
        // Code points below 0x20 and DEL count as control characters.
        return c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
    if (control) {
        const QString reason =
            QStringLiteral("The folder name holds a line break or another control character, "
                           "which no launcher can start a program from: %1")
                .arg(QString(folder)
                         .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                         .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                         .replace(QLatin1Char('\t'), QLatin1String("\\t")));
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    QString launcherReason;
    // An empty ExecValue is taken to mean that no launcher can name this folder, and ExecValue's
    // own reason is passed on.
    if (CDesktopEntry::ExecValue(folder, &launcherReason).isEmpty()) {
        const QString reason =
            QStringLiteral("No launcher can start a program in the folder %1: %2")
                .arg(folder, launcherReason);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    // The length is checked last, in encoded bytes.
    if (ByteLength(folder) <= kMaxFolderBytes)
        return true;
    const QString reason = QStringLiteral("Folder name is too long: ") + folder;
    qCWarning(lcSetup) << reason;
    return Fail(error, reason);
}

bool CInstallEngine::PathFits(const QString& path, QString* error)
{
    // Checked for both the source and the target of each file, since either can exceed
    // kMaxPathBytes even when its folder is within kMaxFolderBytes.
    if (ByteLength(path) <= kMaxPathBytes)
        return true;
    const QString reason = QStringLiteral("File name is too long: ") + path;
    qCWarning(lcSetup) << reason;
    return Fail(error, reason);
}

bool CInstallEngine::InstallIcon()
{
    // When the shell names no icon folder, nothing is installed and CreateShortcuts clears the
    // icon name.
    const QString folder = m_shell.IconFolder();
    if (folder.isEmpty())
        return false;
    const QString path = JoinPath(folder, QString::fromLatin1(kIconName) + QStringLiteral(".svg"));
    // The icon comes from the program's Qt resources and is written out as an ordinary file.
    QFile icon(QStringLiteral(":/icons/") + QString::fromLatin1(kIconName) +
               QStringLiteral(".svg"));
    if (!icon.open(QIODevice::ReadOnly) || !RemoveSymbolicLink(path))
        return false;
    return CDesktopEntry::Write(path, icon.readAll(), false);
}

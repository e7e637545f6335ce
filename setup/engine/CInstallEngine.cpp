#include "setup/engine/CInstallEngine.h"

#include "common/Failure.h"
#include "common/PathCompare.h"
#include "platform/files/ILzExpander.h"
#include "platform/shell/CDesktopEntry.h"
#include "platform/shell/IDesktopShell.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcSetup, "glimmerbox.setup")

namespace {
const QString kCannotCreate = QStringLiteral("Cannot create directory");

int ByteLength(const QString& text)
{
    return int(QFile::encodeName(text).size());
}

// mkdir, where an existing folder counts as made but a file in the way does not.
bool MakeFolder(const QString& path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    return errno == EEXIST && QFileInfo(path).isDir();
}

QString CopyFailure(qint64 result, const QString& source, const QString& target)
{
    switch (result) {
    case ILzExpander::LZERROR_BADINHANDLE:
        return QStringLiteral("Cannot access ") + source;
    case ILzExpander::LZERROR_BADOUTHANDLE:
        return QStringLiteral("Cannot access ") + target;
    case ILzExpander::LZERROR_READ:
        return QStringLiteral("File is corrupt: ") + source;
    case ILzExpander::LZERROR_GLOBALLOC:
        return QStringLiteral("Cannot copy file ") + target;
    case ILzExpander::LZERROR_GLOBLOCK:
        return QStringLiteral("File is in use. Cannot copy ") + target;
    default:
        return QStringLiteral("Cannot write file ") + target +
               QStringLiteral(" (is the disk full?)");
    }
}

bool IsProgram(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7F"
                                                                        "ELF");
}

// Programs are installed with the run bit wherever they may be read.
bool MakeRunnable(const QString& path)
{
    QFile file(path);
    QFileDevice::Permissions permissions = file.permissions();
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    return file.setPermissions(permissions);
}
} // namespace

CInstallEngine::CInstallEngine(ILzExpander& expander, IDesktopShell& shell,
                               const QString& sourceFolder, const QString& windowsFolder)
    : m_expander(expander), m_shell(shell), m_sourceFolder(sourceFolder),
      m_targetFolder(sourceFolder),
      m_windowsFolder(ByteLength(windowsFolder) < kMaxFolderBytes ? windowsFolder : QString())
{}

CInstallEngine::~CInstallEngine() = default;

bool CInstallEngine::SetTarget(const QString& folder, QString* error)
{
    m_targetFolder = folder;
    return FolderFits(folder, error) && CreateFolder(folder, error);
}

bool CInstallEngine::CreateFolder(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        qCWarning(lcSetup) << "No folder to create";
        return Fail(error, kCannotCreate);
    }
    if (MakeFolder(path))
        return true;
    if (!CreateFolder(FolderPart(path), error))
        return false;
    if (MakeFolder(path))
        return true;
    qCWarning(lcSetup) << "Cannot create" << path << ":" << qt_error_string(errno);
    return Fail(error, kCannotCreate);
}

bool CInstallEngine::ExpandFile(const QString& name, QString* error)
{
    const QString source = JoinPath(m_sourceFolder, name);
    if (!PathFits(source, error))
        return false;
    QString expanded;
    if (!m_expander.GetExpandedName(source, expanded)) {
        qCWarning(lcSetup) << "Missing or unreadable:" << source;
        return Fail(error, QStringLiteral("Could not expand file ") + source);
    }
    const QString target = JoinPath(m_targetFolder, FilePart(expanded));
    if (!PathFits(target, error))
        return false;
    // Installing into the distribution folder finds the plain files in place.
    if (source == target || SameFileOnDisk(QFile::encodeName(source), QFile::encodeName(target)))
        return true;
    const qint64 result = m_expander.Copy(source, target);
    if (result < 0) {
        const QString reason = CopyFailure(result, source, target);
        qCWarning(lcSetup) << reason;
        return Fail(error, reason);
    }
    if (IsProgram(target) && !MakeRunnable(target)) {
        qCWarning(lcSetup) << "Cannot make runnable:" << target;
        return Fail(error, QStringLiteral("Cannot access ") + target);
    }
    return true;
}

int CInstallEngine::CreateShortcuts(const QString& program, const QString& name)
{
    const QString target = JoinPath(m_targetFolder, program);
    const QString linkName = name + QStringLiteral(".desktop");
    m_iconName = InstallIcon() ? QString::fromLatin1(kIconName) : QString();
    int made = 0;
    const QString desktop = m_shell.DesktopFolder();
    if (!desktop.isEmpty()) {
        const QString link = JoinPath(desktop, linkName);
        if (MakeShortcut(target, link, name)) {
            m_shell.TrustLauncher(link);
            made = 1;
        }
    }
    const QString programs = m_shell.ProgramsFolder();
    if (!programs.isEmpty() && MakeShortcut(target, JoinPath(programs, linkName), name))
        ++made;
    return made;
}

bool CInstallEngine::MakeShortcut(const QString& target, const QString& linkFile,
                                  const QString& description, QString* error)
{
    const QByteArray entry =
        CDesktopEntry::ApplicationEntry(target, description, description, m_iconName);
    if (!CDesktopEntry::Write(linkFile, entry, true)) {
        qCWarning(lcSetup) << "Cannot write the launcher" << linkFile;
        return Fail(error, QStringLiteral("Cannot write the launcher ") + linkFile);
    }
    return true;
}

QString CInstallEngine::JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString CInstallEngine::FolderPart(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString CInstallEngine::FilePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool CInstallEngine::FolderFits(const QString& folder, QString* error)
{
    if (ByteLength(folder) < kMaxFolderBytes)
        return true;
    const QString reason = QStringLiteral("Folder name is too long: ") + folder;
    qCWarning(lcSetup) << reason;
    return Fail(error, reason);
}

bool CInstallEngine::PathFits(const QString& path, QString* error)
{
    if (ByteLength(path) < kMaxPathBytes)
        return true;
    const QString reason = QStringLiteral("File name is too long: ") + path;
    qCWarning(lcSetup) << reason;
    return Fail(error, reason);
}

bool CInstallEngine::InstallIcon()
{
    const QString folder = m_shell.IconFolder();
    if (folder.isEmpty())
        return false;
    const QString path = JoinPath(folder, QString::fromLatin1(kIconName) + QStringLiteral(".svg"));
    QFile icon(QStringLiteral(":/icons/") + QString::fromLatin1(kIconName) +
               QStringLiteral(".svg"));
    if (!icon.open(QIODevice::ReadOnly))
        return false;
    return CDesktopEntry::Write(path, icon.readAll(), false);
}

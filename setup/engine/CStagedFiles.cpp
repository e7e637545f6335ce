#include "setup/engine/CStagedFiles.h"

#include "common/Failure.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcSetup)

namespace {
// The folder part of a path the engine built; "/" for a file at the root.
QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// `reason`, written to the log as well.
QString Logged(const QString& reason)
{
    qCWarning(lcSetup) << reason;
    return reason;
}

QString FolderFailure(const QString& folder, int failure)
{
    return Logged(
        QStringLiteral("Cannot write the folder %1: %2").arg(folder, qt_error_string(failure)));
}

// Opens `path` for a sync; below zero with errno set when it cannot be.
int OpenForSync(const QString& path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
}

// fsync on `path`; 0, or the system's error number. A path that cannot be
// opened counts as synced unless it `mustOpen`.
int SyncPath(const QString& path, int flags, bool mustOpen = true)
{
    const int fd = OpenForSync(path, flags);
    if (fd < 0)
        return mustOpen ? errno : 0;
    const int failure = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return failure;
}

// How many syncs wait on the disk at once; they wait, they do not compute.
constexpr int kSyncThreads = 8;

// The first of several syncs that failed: its place in the list and the
// system's error number; place -1 when none did.
struct SSyncFailure
{
    qsizetype index = -1;
    int error = 0;
};

// SyncPath on every one of `paths`, several at a time: the file system then
// commits its journal once for all the syncs waiting together, where one
// after the other each waited for a commit of its own.
SSyncFailure SyncAll(const QStringList& paths, int flags, bool mustOpen = true)
{
    std::vector<int> failures(std::size_t(paths.size()), 0);
    std::atomic<qsizetype> next{0};
    const auto syncSome = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            failures[std::size_t(i)] = SyncPath(paths.at(i), flags, mustOpen);
    };
    std::vector<std::thread> helpers;
    const qsizetype helperCount = std::min<qsizetype>(paths.size(), kSyncThreads) - 1;
    for (qsizetype i = 0; i < helperCount; ++i) {
        // Without more threads this one syncs the rest alone.
        try {
            helpers.emplace_back(syncSome);
        } catch (const std::system_error&) {
            break;
        }
    }
    syncSome();
    for (std::thread& helper : helpers)
        helper.join();
    const auto failed =
        std::find_if(failures.begin(), failures.end(), [](int failure) { return failure != 0; });
    if (failed == failures.end())
        return {};
    return {qsizetype(failed - failures.begin()), *failed};
}

bool SyncFolders(const QSet<QString>& folders, bool mustOpen, QString* error)
{
    const QStringList paths(folders.begin(), folders.end());
    const SSyncFailure failure = SyncAll(paths, O_RDONLY | O_DIRECTORY, mustOpen);
    if (failure.index < 0)
        return true;
    return Fail(error, FolderFailure(paths.at(failure.index), failure.error));
}

// The file system every one of `paths` is on; 0 where they are on more than
// one or one of them cannot be looked at.
dev_t CommonDevice(const QStringList& paths)
{
    dev_t device = 0;
    for (const QString& path : paths) {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0 ||
            (device != 0 && info.st_dev != device))
            return 0;
        device = info.st_dev;
    }
    return device;
}

// syncfs on the file system that holds `path`; 0, or the system's error
// number.
int SyncFileSystemOf(const QString& path)
{
    const int fd = OpenForSync(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errno;
    const int failure = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return failure;
}

// Whether writing back `path` failed, once syncfs has written it; 0, or the
// system's error number. syncfs reports only the failures on its file system
// that no other program collected before, where the file's own failure stays
// for whoever opens the file: waiting on its range reports it, as fsync
// would, without a second flush of the disk.
int WriteBackFailure(const QString& path)
{
    const int fd = OpenForSync(path, O_RDONLY);
    if (fd < 0)
        return errno;
    const int failure = ::sync_file_range(fd, 0, 0,
                                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                              SYNC_FILE_RANGE_WAIT_AFTER) == 0
                            ? 0
                            : errno;
    ::close(fd);
    return failure;
}

QString WriteFailure(const QString& target, int failure)
{
    return Logged(QStringLiteral("Cannot write file %1: %2").arg(target, qt_error_string(failure)));
}
} // namespace

CStagedFiles::~CStagedFiles()
{
    Discard();
}

void CStagedFiles::Add(const QString& staged, const QString& target)
{
    m_files.append({staged, target});
}

bool CStagedFiles::Commit(QString* error)
{
    QStringList staged;
    QSet<QString> folders;
    for (const SFile& file : std::as_const(m_files)) {
        staged.append(file.staged);
        folders.insert(FolderOf(file.target));
    }
    // The new names last only once their folders are synced, and the names
    // of folders made for them once the folders above are: those are synced
    // where they can be opened (a folder above may be closed to this user).
    QSet<QString> above;
    for (const QString& folder : std::as_const(folders)) {
        if (!folders.contains(FolderOf(folder)))
            above.insert(FolderOf(folder));
    }
    // Where all of it is on one file system, one syncfs before the renames
    // and one after give the same order as a sync per file and per folder,
    // at the cost of two waits on the disk. A target that is a mount point
    // or a staged file that went missing takes the way one at a time, which
    // also names the file that failed.
    const QString anyFolder = folders.isEmpty() ? QString() : *folders.cbegin();
    const bool oneFileSystem =
        !anyFolder.isEmpty() && CommonDevice(staged + QStringList(folders.begin(), folders.end()) +
                                             QStringList(above.begin(), above.end())) != 0;
    if (oneFileSystem) {
        const int failure = SyncFileSystemOf(anyFolder);
        if (failure != 0) {
            const QString reason = Logged(QStringLiteral("Cannot write the files for %1: %2")
                                              .arg(anyFolder, qt_error_string(failure)));
            Discard();
            return Fail(error, reason);
        }
        for (const SFile& file : std::as_const(m_files)) {
            const int fileFailure = WriteBackFailure(file.staged);
            if (fileFailure != 0) {
                const QString reason = WriteFailure(file.target, fileFailure);
                Discard();
                return Fail(error, reason);
            }
        }
    } else if (!SyncEach(staged, error)) {
        return false;
    }
    while (!m_files.isEmpty()) {
        const SFile file = m_files.takeFirst();
        if (std::rename(QFile::encodeName(file.staged).constData(),
                        QFile::encodeName(file.target).constData()) != 0) {
            const QString reason = WriteFailure(file.target, errno);
            QFile::remove(file.staged);
            Discard();
            return Fail(error, reason);
        }
    }
    if (!oneFileSystem)
        return SyncFolders(folders, true, error) && SyncFolders(above, false, error);
    const int failure = SyncFileSystemOf(anyFolder);
    return failure == 0 || Fail(error, FolderFailure(anyFolder, failure));
}

bool CStagedFiles::SyncEach(const QStringList& staged, QString* error)
{
    // Writing back every file is started before the first is waited for, so
    // that the disk takes them in one go and the later syncs find their
    // bytes already there.
    for (const SFile& file : std::as_const(m_files)) {
        const int fd = OpenForSync(file.staged, O_RDONLY);
        if (fd >= 0) {
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
        }
    }
    // fsync rather than fdatasync: a program's run bit must survive as well.
    const SSyncFailure failure = SyncAll(staged, O_RDONLY);
    if (failure.index < 0)
        return true;
    const QString reason = WriteFailure(m_files.at(failure.index).target, failure.error);
    Discard();
    return Fail(error, reason);
}

void CStagedFiles::Discard()
{
    for (const SFile& file : std::as_const(m_files))
        QFile::remove(file.staged);
    m_files.clear();
}

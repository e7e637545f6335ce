// Times the folder search over a generated tree of 20,000 folders and 200,000
// files against GNU find and fd selecting the same pictures, in the same run.
//
//   bench_foldersearch [--cold] [tree folder] [rounds]
//
// --cold drops the kernel's caches before each timed run (root only), as a
// search pressed once on a disk nobody has read yet.
//
// The tree is made once (default /tmp/gb-bench-folders) and reused while the
// marker file beside it says it has the expected shape. Sizes come from
// ftruncate, so the files are sparse and the tree takes little disk space.

#include "platform/files/IFileSystemRoots.h"
#include "wizard/folders/CFolderSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kFolders = 20000;
constexpr int kFilesPerFolder = 10; // 200,000 files
constexpr int kBranching = 10;
const QByteArray kMarker = "gb-bench-folders v1: 20000 folders x 10 files\n";
const QByteArray kMask = "*.jpg;*.gif;*.png";
constexpr quint32 kMinSize = 40000;

class CRootsOf : public IFileSystemRoots
{
public:
    explicit CRootsOf(QByteArray root) : m_root(std::move(root)) {}
    QList<QByteArray> GetFixedRoots() const override { return {m_root}; }
    bool IsSkipped(const QByteArray&) const override { return false; }

private:
    QByteArray m_root;
};

bool MakeFile(const QByteArray& path, off_t size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, size) == 0;
    return ::close(fd) == 0 && ok;
}

QString MarkerPath(const QByteArray& root)
{
    return QFile::decodeName(root) + QStringLiteral(".ready");
}

// Folders breadth first, kBranching children each, until kFolders exist.
// About one file in ten is a picture, a third of them under the size limit,
// so some folders hold pictures and still do not count.
bool Generate(const QByteArray& root)
{
    QFile::remove(MarkerPath(root));
    QDir(QFile::decodeName(root)).removeRecursively();
    if (::mkdir(root.constData(), 0755) != 0)
        return false;
    QList<QByteArray> folders{root};
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    const char* pictureKinds[] = {"jpg", "JPG", "png", "gif"};
    const char* otherKinds[] = {"txt", "dat", "xml", "raw", "doc"};
    for (int parent = 0; folders.size() < kFolders + 1; ++parent) {
        for (int child = 0; child < kBranching && folders.size() < kFolders + 1; ++child) {
            const QByteArray folder = folders.at(parent) + "/folder" + QByteArray::number(child);
            if (::mkdir(folder.constData(), 0755) != 0)
                return false;
            folders.append(folder);
        }
    }
    for (int i = 1; i < folders.size(); ++i) {
        for (int f = 0; f < kFilesPerFolder; ++f) {
            const bool picture = next() % kFilesPerFolder == 0;
            QByteArray name = "file" + QByteArray::number(f) + '.';
            off_t size;
            if (picture) {
                name += pictureKinds[next() % 4];
                size = next() % 3 == 0 ? 39999 : 40000 + off_t(next() % 100000);
            } else {
                name += otherKinds[next() % 5];
                size = off_t(next() % 90000);
            }
            if (!MakeFile(folders.at(i) + '/' + name, size))
                return false;
        }
    }
    QFile marker(MarkerPath(root));
    return marker.open(QIODevice::WriteOnly) && marker.write(kMarker) == kMarker.size();
}

bool TreeIsReady(const QByteArray& root)
{
    QFile marker(MarkerPath(root));
    return marker.open(QIODevice::ReadOnly) && marker.readAll() == kMarker;
}

// The search as the dialog runs it: events processed before each subfolder.
QSet<QByteArray> RunSearch(const QByteArray& root, qint64& nanoseconds)
{
    CRootsOf roots(root);
    CFolderSearch search(roots);
    search.SetMask(kMask);
    search.SetSizeLimits(kMinSize, 0);
    search.SetPump([] {
        QCoreApplication::processEvents();
        return false;
    });
    QElapsedTimer timer;
    timer.start();
    search.SearchAllDrives();
    nanoseconds = timer.nsecsElapsed();

    QSet<QByteArray> folders;
    CFolderList& list = search.GetResultList();
    list.Reset();
    while (list.Next()) {
        QByteArray path, name;
        quint32 item;
        list.GetCurrent(path, name, item);
        folders.insert(path);
    }
    return folders;
}

// A peer run to its end; the folder set is made afterwards, outside the timing.
QSet<QByteArray> RunPeer(const QString& program, const QStringList& arguments, bool pathsOfFiles,
                         qint64& nanoseconds)
{
    QProcess peer;
    QElapsedTimer timer;
    timer.start();
    peer.start(program, arguments);
    if (!peer.waitForFinished(-1) || peer.exitStatus() != QProcess::NormalExit ||
        peer.exitCode() != 0) {
        nanoseconds = -1;
        return {};
    }
    const QByteArray output = peer.readAllStandardOutput();
    nanoseconds = timer.nsecsElapsed();
    QSet<QByteArray> folders;
    for (QByteArray line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        if (pathsOfFiles)
            line.truncate(line.lastIndexOf('/'));
        folders.insert(line);
    }
    return folders;
}

// find printing the folder of every matching picture.
QSet<QByteArray> RunFind(const QByteArray& root, qint64& nanoseconds)
{
    const QStringList arguments = {
        QFile::decodeName(root),   QStringLiteral("-xdev"),
        QStringLiteral("-type"),   QStringLiteral("f"),
        QStringLiteral("("),       QStringLiteral("-iname"),
        QStringLiteral("*.jpg"),   QStringLiteral("-o"),
        QStringLiteral("-iname"),  QStringLiteral("*.gif"),
        QStringLiteral("-o"),      QStringLiteral("-iname"),
        QStringLiteral("*.png"),   QStringLiteral(")"),
        QStringLiteral("-size"),   QStringLiteral("+%1c").arg(kMinSize - 1),
        QStringLiteral("-printf"), QStringLiteral("%h\\n")};
    return RunPeer(QStringLiteral("find"), arguments, false, nanoseconds);
}

// fd (Debian's fdfind) with its parallel walk, printing every matching
// picture: hidden entries left out as ours are, ignore files not read.
QSet<QByteArray> RunFd(const QByteArray& root, qint64& nanoseconds)
{
    const QStringList arguments = {QStringLiteral("--no-ignore"),
                                   QStringLiteral("--one-file-system"),
                                   QStringLiteral("--type"),
                                   QStringLiteral("f"),
                                   QStringLiteral("--extension"),
                                   QStringLiteral("jpg"),
                                   QStringLiteral("--extension"),
                                   QStringLiteral("gif"),
                                   QStringLiteral("--extension"),
                                   QStringLiteral("png"),
                                   QStringLiteral("--size"),
                                   QStringLiteral("+%1b").arg(kMinSize),
                                   QStringLiteral("--absolute-path"),
                                   QStringLiteral("."),
                                   QFile::decodeName(root)};
    return RunPeer(QStringLiteral("fdfind"), arguments, true, nanoseconds);
}

// Empties the page, dentry and inode caches; false when not allowed.
bool DropCaches()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2 && control.flush();
}

struct Figures
{
    QList<qint64> times;

    double At(qsizetype i) const
    {
        QList<qint64> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return double(sorted.at(i));
    }
    double Min() const { return At(0); }
    double Median() const { return At(times.size() / 2); }
    double Max() const { return At(times.size() - 1); }
};

void Print(const char* name, const Figures& figures, const Figures* ours)
{
    std::printf("%-14s min %8.1f  median %8.1f  max %8.1f ms", name, figures.Min() / 1e6,
                figures.Median() / 1e6, figures.Max() / 1e6);
    if (ours)
        std::printf("   search/%s: min %.2f  median %.2f  max %.2f", name,
                    ours->Min() / figures.Min(), ours->Median() / figures.Median(),
                    ours->Max() / figures.Max());
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool cold = arguments.removeAll(QStringLiteral("--cold")) > 0;
    const QByteArray root = arguments.size() > 0 ? QFile::encodeName(arguments.at(0))
                                                 : QByteArray("/tmp/gb-bench-folders");
    const int rounds = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;

    if (!TreeIsReady(root)) {
        std::printf("generating %d folders and %d files in %s ...\n", kFolders,
                    kFolders * kFilesPerFolder, root.constData());
        if (!Generate(root)) {
            std::fprintf(stderr, "cannot generate the tree\n");
            return 1;
        }
    }
    if (cold && !DropCaches()) {
        std::fprintf(stderr, "--cold: cannot drop the caches (writing /proc/sys/vm/drop_caches "
                             "needs root); no cold figures measured\n");
        return 2;
    }

    // One untimed pass each checks that all three select the same folders
    // (and, warm, fills the caches).
    qint64 ns = 0;
    const QSet<QByteArray> ours = RunSearch(root, ns);
    const QSet<QByteArray> byFind = RunFind(root, ns);
    if (ns < 0) {
        std::fprintf(stderr, "find failed\n");
        return 1;
    }
    const QSet<QByteArray> byFd = RunFd(root, ns);
    if (ns < 0) {
        std::fprintf(stderr, "fdfind failed (Debian package fd-find)\n");
        return 1;
    }
    if (ours != byFind || ours != byFd) {
        std::fprintf(stderr, "the selections differ: search %lld folders, find %lld, fd %lld\n",
                     qint64(ours.size()), qint64(byFind.size()), qint64(byFd.size()));
        return 1;
    }

    Figures search, find, fd;
    const auto timed = [cold](Figures& figures, auto run, const QByteArray& tree) {
        if (cold)
            DropCaches();
        qint64 nanoseconds = 0;
        run(tree, nanoseconds);
        figures.times.append(nanoseconds);
    };
    for (int round = 0; round < rounds; ++round) {
        timed(search, RunSearch, root);
        timed(find, RunFind, root);
        timed(fd, RunFd, root);
    }
    std::printf("folders recorded: %lld of %d; %s cache, %d rounds\n", qint64(ours.size()),
                kFolders, cold ? "cold (dropped before each run)" : "warm", rounds);
    Print("folder search", search, nullptr);
    Print("find", find, &search);
    Print("fd", fd, &search);
    std::printf("goal: search/fd median 1.00 or less%s\n", cold ? "" : " (warm: as before)");
    return 0;
}

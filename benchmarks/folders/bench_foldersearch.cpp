// Times the folder search over a generated tree of 20,000 folders and 200,000
// files against GNU find selecting the same pictures, in the same run.
//
//   bench_foldersearch [tree folder] [rounds]
//
// The tree is made once (default /tmp/gb-bench-folders) and reused while the
// marker file beside it says it has the expected shape. Sizes come from
// ftruncate, so the files are sparse and the tree takes little disk space.

#include "CFolderSearch.h"
#include "IFileSystemRoots.h"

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

// find printing the folder of every matching picture; the folder set is made
// afterwards, outside the timing.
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
    QProcess find;
    QElapsedTimer timer;
    timer.start();
    find.start(QStringLiteral("find"), arguments);
    if (!find.waitForFinished(-1) || find.exitCode() != 0) {
        nanoseconds = -1;
        return {};
    }
    const QByteArray output = find.readAllStandardOutput();
    nanoseconds = timer.nsecsElapsed();
    QSet<QByteArray> folders;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.isEmpty())
            folders.insert(line);
    }
    return folders;
}

double Median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return double(values.at(values.size() / 2));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray root = argc > 1 ? QByteArray(argv[1]) : QByteArray("/tmp/gb-bench-folders");
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    if (!TreeIsReady(root)) {
        std::printf("generating %d folders and %d files in %s ...\n", kFolders,
                    kFolders * kFilesPerFolder, root.constData());
        if (!Generate(root)) {
            std::fprintf(stderr, "cannot generate the tree\n");
            return 1;
        }
    }

    // One untimed pass each fills the caches and checks that both select
    // the same folders.
    qint64 ns = 0;
    const QSet<QByteArray> ours = RunSearch(root, ns);
    const QSet<QByteArray> theirs = RunFind(root, ns);
    if (ns < 0) {
        std::fprintf(stderr, "find failed\n");
        return 1;
    }
    if (ours != theirs) {
        std::fprintf(stderr, "the selections differ: search %lld folders, find %lld\n",
                     qint64(ours.size()), qint64(theirs.size()));
        return 1;
    }

    QList<qint64> searchTimes;
    QList<qint64> findTimes;
    for (int round = 0; round < rounds; ++round) {
        RunSearch(root, ns);
        searchTimes.append(ns);
        RunFind(root, ns);
        findTimes.append(ns);
    }
    const double search = Median(searchTimes);
    const double find = Median(findTimes);
    std::printf("folders recorded: %lld of %d\n", qint64(ours.size()), kFolders);
    std::printf("folder search: %.1f ms (median of %d)\n", search / 1e6, rounds);
    std::printf("GNU find:      %.1f ms (median of %d)\n", find / 1e6, rounds);
    std::printf("ratio search/find: %.2f (goal: 1.00 or less)\n", search / find);
    return 0;
}

// Packs and expands one large file with our tools and with Debian's
// mscompress and msexpand in the same run, and prints min/median/max.
#include "platform/files/CSzddExpander.h"
#include "tests/support/MixedBytes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Seconds a process takes; standard input and output are files when named.
double TimeProcess(const QString& program, const QStringList& args, const QString& in = {},
                   const QString& out = {})
{
    // Timing starts before the start call, so each figure includes launching the process as well
    // as its work; a failed run or a non-zero exit code ends the whole benchmark with status 1.
    QProcess process;
    if (!in.isEmpty())
        process.setStandardInputFile(in);
    if (!out.isEmpty())
        process.setStandardOutputFile(out);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

// False when the file cannot be opened, so a missing output counts as a mismatch.
bool SameFile(const QString& path, const QByteArray& expected)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
}

struct Stats
{
    double min, median, max;
};

Stats Summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The median is the element at index size/2 after sorting: of 3 rounds the second smallest, of
    // 4 the third; the vector must not be empty.
    return {values.front(), values[values.size() / 2], values.back()};
}

void Print(const char* what, const std::vector<double>& ours, const std::vector<double>& peer,
           const char* peerName)
{
    const Stats a = Summarise(ours);
    const Stats b = Summarise(peer);
    std::printf("%-7s ours  min %.3f s  median %.3f s  max %.3f s\n", what, a.min, a.median, a.max);
    std::printf("%-7s %-5s min %.3f s  median %.3f s  max %.3f s\n", what, peerName, b.min,
                b.median, b.max);
    // A ratio above 1 means our tool took longer than the peer at the median.
    std::printf("%-7s ratio ours/%s (medians) %.3f\n\n", what, peerName, a.median / b.median);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A non-numeric or zero argument gives atoi 0, which max raises to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int megabytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    QTemporaryDir dir;
    // The size is computed in qsizetype so that, say, 2048 MB (2,147,483,648 bytes) does not
    // overflow int.
    const QByteArray data = MixedBytes(qsizetype(megabytes) * 1024 * 1024);
    const QString plain = dir.filePath(QStringLiteral("data.bin"));
    const QString peerPlain = dir.filePath(QStringLiteral("peer.bin"));
    const QString packed = dir.filePath(QStringLiteral("data.bi_"));
    const QString expanded = dir.filePath(QStringLiteral("ours.out"));
    const QString peerExpanded = dir.filePath(QStringLiteral("peer.out"));
    // Two identical copies give each packer an input of its own, since mscompress writes its
    // output beside its input under the name with '_' appended.
    for (const QString& path : {plain, peerPlain}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return 1;
    }
    std::printf("%d MB of mixed data, %d round(s)\n\n", megabytes, rounds);

    std::vector<double> packOurs, packPeer, expandOurs, expandPeer;
    CSzddExpander expander;
    for (int round = 0; round < rounds; ++round) {
        packOurs.push_back(TimeProcess(QStringLiteral(GB_SZDDPACK), {plain, packed}));
        // Clearing the previous round's output means each mscompress run writes a fresh file,
        // whose size is read after the loop.
        QFile::remove(peerPlain + QLatin1Char('_'));
        packPeer.push_back(TimeProcess(QStringLiteral("mscompress"), {peerPlain}));

        // Our expansion runs inside this process through CSzddExpander, so unlike the peer's
        // figure it carries no process start-up; a wrong output size ends the run.
        QElapsedTimer timer;
        timer.start();
        if (expander.Copy(packed, expanded) != data.size())
            return 1;
        expandOurs.push_back(double(timer.nsecsElapsed()) / 1e9);
        // msexpand reads the packed file on standard input and writes the expansion to standard
        // output, redirected to peer.out.
        expandPeer.push_back(TimeProcess(QStringLiteral("msexpand"), {}, packed, peerExpanded));
        // Only the first round's outputs are compared byte for byte with the original; later
        // rounds overwrite the same files unchecked.
        if (round == 0 && (!SameFile(expanded, data) || !SameFile(peerExpanded, data))) {
            std::fprintf(stderr, "an expanded file differs from the original\n");
            return 1;
        }
    }
    std::printf("packed size: ours %lld bytes, mscompress %lld bytes\n\n", QFile(packed).size(),
                QFile(peerPlain + QLatin1Char('_')).size());
    Print("pack", packOurs, packPeer, "mscompress");
    Print("expand", expandOurs, expandPeer, "msexpand");
    return 0;
}

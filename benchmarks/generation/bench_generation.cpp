// Times CWallpaperWriter::Generate for a large photo list against its peers,
// the same bytes into the same two files: a plain buffered write (QFile), the
// safe write Generate must make (temporary file, fdatasync, rename), and the
// same without the sync, which tells how much of the safe write is the sync.
// Reports min / median / max of each and the ratios.

#include "platform/clock/IClock.h"
#include "platform/settings/IMachineStore.h"
#include "platform/settings/IUserProfile.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/CPictureList.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/store/CSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <vector>

namespace {
class CNoMachineSettings : public IMachineStore
{
public:
    std::optional<QByteArray> QueryValue(const QString&, const QString&) const override
    {
        return std::nullopt;
    }
};

class CNoProfile : public IUserProfile
{
public:
    QString GetProfileString(const QString&, const QString&) const override { return {}; }
    bool WriteProfileString(const QString&, const QString&, const QString&, QString*) override
    {
        return true;
    }
};

class CFixedClock : public IClock
{
public:
    qint64 Now() const override { return 1000000000; }
};

bool PlainWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// The same bytes written as safely as Generate writes its pages: into a
// temporary file, synced, then renamed over the old page.
bool SafeWrite(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The safe write without its sync: a temporary file renamed over the page.
bool UnsyncedWrite(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".unsynced");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.close();
    return std::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(path).constData()) == 0;
}

// The kind of file system the pages go to, as statfs names it.
const char* FileSystemName(const QString& folder)
{
    struct statfs info;
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return "unknown";
    switch (info.f_type) {
    case TMPFS_MAGIC:
        return "tmpfs";
    case EXT4_SUPER_MAGIC:
        return "ext4";
    default:
        return "other";
    }
}

struct CStats
{
    double min, median, max;
};

CStats Stats(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 21;

    // The pages go to a temporary folder below argv[3] (default: TMPDIR), so
    // that the file system can be chosen.
    QTemporaryDir dir(argc > 3 ? QString::fromLocal8Bit(argv[3]) + "/bench_generation-XXXXXX"
                               : QString());
    const QString folder = dir.path() + "/prog/";
    if (!dir.isValid() || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    CNoMachineSettings machine;
    CNoProfile profile;
    CFixedClock clock;
    CSettingsStore store(folder, machine, profile);

    CPhotoDoc doc(folder + "lastrn.dat");
    doc.SetFrameRect(CRect{640, 120, 1240, 570});
    doc.SetPinCorner(ID_PIN_CENTER);
    for (int i = 0; i < photos; ++i) {
        // Append: Add inserts behind the cursor, which Next leaves on the last entry.
        while (doc.m_photos.Next()) {
        }
        const QByteArray path = "/home/ann/Pictures/Holiday " + QByteArray::number(i / 100) +
                                "/IMG_" + QByteArray::number(100000 + i) + " (ann's).jpg";
        doc.m_photos.Add(path, 1200 + i % 1000, 1600 + i % 700);
    }

    const QString desktopPage = folder + "DskMain.htm";
    const QString listPage = folder + "DskLst00.htm";
    std::vector<double> generateTimes;
    std::vector<double> writeTimes;
    std::vector<double> safeTimes;
    std::vector<double> unsyncedTimes;
    QByteArray desktopBytes;
    QByteArray listBytes;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        CWallpaperWriter writer(doc, store, clock);
        QString error;
        const EOutcome outcome = writer.Generate("DskMain.htm", &error);
        generateTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (outcome != EOutcome::Updated) {
            std::fprintf(stderr, "Generate failed: %s\n", qPrintable(error));
            return 1;
        }
        if (round == 0) {
            QFile desktop(desktopPage), list(listPage);
            if (!desktop.open(QIODevice::ReadOnly) || !list.open(QIODevice::ReadOnly))
                return 1;
            desktopBytes = desktop.readAll();
            listBytes = list.readAll();
        }

        timer.start();
        const bool written =
            PlainWrite(desktopPage, desktopBytes) && PlainWrite(listPage, listBytes);
        writeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.start();
        const bool saved = SafeWrite(desktopPage, desktopBytes) && SafeWrite(listPage, listBytes);
        safeTimes.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.start();
        const bool renamed =
            UnsyncedWrite(desktopPage, desktopBytes) && UnsyncedWrite(listPage, listBytes);
        unsyncedTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!written || !saved || !renamed) {
            std::fprintf(stderr, "plain write failed\n");
            return 1;
        }
    }

    // The part that is ours alone: building the picture list in memory.
    std::vector<double> listTimes;
    qsizetype listSize = 0;
    const QByteArray photoLine = CPageTemplates::FromStringTable().photoLine;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const CPictureList list(doc, photoLine);
        listSize += list.Build().size();
        listTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    const CStats generate = Stats(generateTimes);
    const CStats write = Stats(writeTimes);
    const CStats safe = Stats(safeTimes);
    const CStats unsynced = Stats(unsyncedTimes);
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("photos: %d, rounds: %d, bytes written: %lld\n", photos, rounds,
                static_cast<long long>(desktopBytes.size() + listBytes.size()));
    std::printf("pages in: %s (%s), load average %.2f %.2f %.2f\n", qPrintable(folder),
                FileSystemName(folder), load[0], load[1], load[2]);
    std::printf("ms, min / median / max\n");
    auto row = [](const char* name, const CStats& stats) {
        std::printf("%-30s %8.3f / %8.3f / %8.3f\n", name, stats.min, stats.median, stats.max);
    };
    row("Generate", generate);
    row("plain write (QFile)", write);
    row("safe write (temp, sync, rename)", safe);
    row("unsynced (temp, rename)", unsynced);
    row("CPictureList::Build", Stats(listTimes));
    std::printf("(list: %lld bytes)\n", static_cast<long long>(listSize / rounds));
    auto ratio = [](const char* name, const CStats& a, const CStats& b) {
        std::printf("%-30s %.2fx min, %.2fx median, %.2fx max\n", name, a.min / b.min,
                    a.median / b.median, a.max / b.max);
    };
    ratio("Generate / plain write", generate, write);
    ratio("Generate / safe write", generate, safe);
    ratio("safe write / plain write", safe, write);
    ratio("unsynced / plain write", unsynced, write);
    return 0;
}

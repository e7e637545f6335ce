#include "tests/generation/tst_SpecialFiles.h"

#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/help/CHelpContents.h"
#include "platform/help/CHelpFile.h"
#include "platform/settings/CIniMachineStore.h"
#include "platform/settings/CIniUserProfile.h"
#include "tests/generation/GenerationFixture.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/generation/CTargetPlan.h"

#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
enum Reader
{
    SettingsDocument,
    HostState,
    HelpFile,
    HelpContents,
    MachineSettings,
    UserProfile,
    WallpaperPage,
    FolderList
};

// True when the reader gave its fallback for the file at `path`.
bool ReaderFallsBack(int reader, const QString& path)
{
    switch (reader) {
    case SettingsDocument: {
        CPhotoDoc doc(path);
        return !doc.Load() && doc.m_photos.GetCount() == 0;
    }
    case HostState: {
        const CActiveDesktopState state = CActiveDesktopState::Load(path);
        return !state.bActiveDesktop && state.strWallpaper.isEmpty();
    }
    case HelpFile: {
        CHelpFile help;
        QString error;
        return !help.Load(path, &error) && !error.isEmpty();
    }
    case HelpContents: {
        CHelpContents contents;
        QString error;
        return !contents.Load(path, &error) && !error.isEmpty();
    }
    case MachineSettings:
        return !CIniMachineStore(path).QueryValue(QStringLiteral("Photos"), QStringLiteral("Mask"));
    case UserProfile: {
        CIniUserProfile profile(path);
        // Nor is the file replaced by a new profile.
        return profile.GetProfileString(QStringLiteral("Files"), QStringLiteral("LastRun"))
                   .isEmpty() &&
               !profile.WriteProfileString(QStringLiteral("Files"), QStringLiteral("LastRun"),
                                           QStringLiteral("/x"));
    }
    case WallpaperPage: {
        QByteArray text;
        return InspectWallpaper(path.toUtf8(), text) == EOutcome::Failed;
    }
    default: {
        CFolderList list;
        return !list.Load(path) && list.GetCount() == 0;
    }
    }
}
} // namespace

void TestSpecialFiles::readersRefuse_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<bool>("fifo"); // else /dev/zero
    const std::pair<const char*, Reader> readers[] = {{"settings document", SettingsDocument},
                                                      {"host state", HostState},
                                                      {"help file", HelpFile},
                                                      {"help contents", HelpContents},
                                                      {"machine settings", MachineSettings},
                                                      {"user profile", UserProfile},
                                                      {"wallpaper page", WallpaperPage},
                                                      {"folder list", FolderList}};
    for (const auto& [name, reader] : readers) {
        QTest::addRow("%s, FIFO", name) << int(reader) << true;
        QTest::addRow("%s, /dev/zero", name) << int(reader) << false;
    }
}

void TestSpecialFiles::readersRefuse()
{
    QFETCH(int, reader);
    QFETCH(bool, fifo);

    CGenerationFixture fx;
    const QByteArray path = fx.Path("special");
    if (fifo) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
        if (!QFile::exists(QStringLiteral("/dev/zero")))
            QSKIP("this system has no /dev/zero");
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QString::fromUtf8(path)));
    }

    // A reader that waits on the FIFO for a writer would hang the test. A
    // reader may open it without blocking to learn what it is, so a brief open
    // is no fault: only a reader still busy after a bound far beyond any
    // reader's work is. The watcher then notes it and lets it go on by opening
    // the FIFO for writing, so the fault fails the test instead of hanging it.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool stuck = false;
    std::thread watcher([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(5), [&] { return done; }))
            return;
        stuck = true;
        while (fifo && !done) {
            lock.unlock();
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            lock.lock();
        }
    });
    const bool fellBack = ReaderFallsBack(reader, QString::fromUtf8(path));
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watcher.join();
    QVERIFY(!stuck);
    QVERIFY(fellBack);
    // The special file is still what it was.
    struct stat info;
    QCOMPARE(::stat(path.constData(), &info), 0);
    QVERIFY(fifo ? S_ISFIFO(info.st_mode) : S_ISCHR(info.st_mode));
}

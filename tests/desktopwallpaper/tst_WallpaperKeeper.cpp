/*
 * Tests CWallpaperKeeper, which saves the desktop's setting to a JSON state file before its first
 * change and can later put it back (Restore) or apply the last choice again (Reapply). A
 * CFakeDesktopWallpaper is used to check that only the first saved value counts, how failures of
 * Read, Apply and Write are handled, and that a null backend does nothing. roundTrip runs each
 * real backend whose tools are present through Read, Apply, Restore and Reapply, then compares
 * what Read returns. init gives each test its own temporary folder, so no test sees another's
 * state file.
 */
#include "tests/desktopwallpaper/tst_WallpaperKeeper.h"

#include "platform/desktopwallpaper/CGSettingsWallpaper.h"
#include "platform/desktopwallpaper/CPlasmaWallpaper.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/desktopwallpaper/CXfconfWallpaper.h"
#include "tests/desktopwallpaper/BackendCheck.h"
#include "tests/desktopwallpaper/CFakePlasmaShell.h"
#include "tests/support/CFakeDesktopWallpaper.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace {
// The fake's setting before any change; Restore must bring back exactly this object.
const QJsonObject kUsers{{QStringLiteral("picture"), QStringLiteral("/home/ann/beach.jpg")}};
// A solid colour with no picture, and a picture with a colour, so the second Apply differs from
// the first.
const CWallpaperChoice kRed{QColor(Qt::red), QString()};
const CWallpaperChoice kTiled{QColor(0, 128, 0), QStringLiteral("/opt/glimmerbox/Tile.bmp")};

// Makes one real backend with the user's own setting in place; null, with
// the reason in `skip`, where the desktop's tools are not installed.
using BackendMaker = std::function<std::unique_ptr<IDesktopWallpaper>(QString& skip)>;

// Returns null with the reason in skip when the schema is missing. Otherwise it resets the schema
// and sets zoom and a colour, so the value Read sees is fixed and differs from what kRed and
// kTiled write. RunTool's results are not checked.
std::unique_ptr<IDesktopWallpaper> FromSchema(const CBackgroundSchema& schema, QString& skip)
{
    auto wallpaper = std::make_unique<CGSettingsWallpaper>(schema);
    if (!wallpaper->IsInstalled(&skip))
        return nullptr;
    RunTool(QStringLiteral("gsettings"), {QStringLiteral("reset-recursively"), schema.schemaId});
    RunTool(QStringLiteral("gsettings"),
            {QStringLiteral("set"), schema.schemaId, QStringLiteral("picture-options"),
             QStringLiteral("zoom")});
    RunTool(QStringLiteral("gsettings"),
            {QStringLiteral("set"), schema.schemaId, QStringLiteral("primary-color"),
             QStringLiteral("#102030")});
    return wallpaper;
}
} // namespace

// Registers BackendMaker as a metatype so a QTest data column can hold it.
Q_DECLARE_METATYPE(BackendMaker)

void TestWallpaperKeeper::init()
{
    // A new folder for each test function, so StatePath never points at a file left by an earlier
    // test.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

QString TestWallpaperKeeper::StatePath() const
{
    // The state file sits in a subfolder of the per-test folder, so every test starts with nothing
    // saved.
    return m_folder->filePath(QStringLiteral("Quorval Software/DesktopWallpaper.json"));
}

void TestWallpaperKeeper::secondApplyKeepsTheFirstSavedValue()
{
    CFakeDesktopWallpaper fake;
    fake.value = kUsers;
    QString error;
    {
        CWallpaperKeeper keeper(&fake, StatePath());
        QVERIFY(keeper.Apply(kRed, &error));
    }
    // The fake records every Apply call, so exactly one entry shows the first keeper applied kRed
    // once.
    QCOMPARE(fake.applied, QList<CWallpaperChoice>{kRed});
    // A second Finish, by a later run of the wizard: the desktop shows ours
    // now, and that must not become what Restore puts back.
    CWallpaperKeeper keeper(&fake, StatePath());
    // This second keeper reads the state file left by the first one. The fake's current value is
    // now the keeper's own change, and it must not replace kUsers as the saved value.
    QVERIFY(keeper.Apply(kTiled, &error));
    QVERIFY(keeper.Restore(&error));
    QCOMPARE(fake.value, kUsers);
    // Reapply uses the latest choice, kTiled, not the kRed of the earlier keeper.
    QVERIFY(keeper.Reapply(&error));
    QCOMPARE(fake.applied.last(), kTiled);
    // A second Restore still gives kUsers, so the saved value survives a restore.
    QVERIFY(keeper.Restore(&error));
    QCOMPARE(fake.value, kUsers);
}

void TestWallpaperKeeper::failures_data()
{
    // failOn names the fake's operation that fails: "Read" or "Apply".
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<bool>("applied");    // the choice reached the desktop
    QTest::addColumn<bool>("restorable"); // Restore then puts the user's value back
    // If Read fails, nothing is saved, so the keeper must not apply. A later Restore has nothing
    // to write back and leaves the fake's changed value as it is.
    QTest::newRow("the setting cannot be read: nothing changes") << "Read" << false << false;
    // If Apply fails, the value already read stays saved, so Restore can write kUsers back.
    QTest::newRow("the desktop refuses the choice: the old value is kept")
        << "Apply" << false << true;
}

void TestWallpaperKeeper::failures()
{
    QFETCH(QString, failOn);
    QFETCH(bool, applied);
    QFETCH(bool, restorable);
    CFakeDesktopWallpaper fake;
    fake.value = kUsers;
    fake.failOn = failOn;
    CWallpaperKeeper keeper(&fake, StatePath());
    QString error;
    QVERIFY(!keeper.Apply(kRed, &error));
    // The fake's message is passed on unchanged: failOn "Read" gives "fake: cannot read".
    QCOMPARE(error, QStringLiteral("fake: cannot %1").arg(failOn.toLower()));
    QCOMPARE(!fake.applied.isEmpty(), applied);

    fake.failOn.clear();
    // A value different from kUsers, so the comparison below shows whether Restore actually wrote.
    fake.value = QJsonObject{{QStringLiteral("changed"), true}};
    // Restore reports success in both rows, even when no value was saved.
    QVERIFY(keeper.Restore(&error));
    QCOMPARE(fake.value == kUsers, restorable);
    // Nothing was applied, so there is nothing to apply again.
    QVERIFY(keeper.Reapply(&error));
    QVERIFY(fake.applied.isEmpty());

    // A failed Restore passes the setting's own reason on.
    if (restorable) {
        // Only the Apply row has a saved value, so only there does Restore reach the fake's Write.
        fake.failOn = QStringLiteral("Write");
        error.clear();
        QVERIFY(!keeper.Restore(&error));
        QCOMPARE(error, QStringLiteral("fake: cannot write"));
    }
}

void TestWallpaperKeeper::noDesktopProgramChangesNothing()
{
    // With no backend, every call succeeds and the state file is never created.
    CWallpaperKeeper keeper(nullptr, StatePath());
    QVERIFY(!keeper.HasDesktopProgram());
    QVERIFY(keeper.Apply(kRed));
    QVERIFY(keeper.Restore());
    QVERIFY(keeper.Reapply());
    QVERIFY(!QFile::exists(StatePath()));
}

void TestWallpaperKeeper::roundTrip_data()
{
    QTest::addColumn<BackendMaker>("make");
    // Seeds one XFCE property with -n so it exists before Read; a row returns null with a reason
    // when its tool is missing.
    QTest::newRow("XFCE") << BackendMaker([](QString& skip) -> std::unique_ptr<IDesktopWallpaper> {
        if (QStandardPaths::findExecutable(QStringLiteral("xfconf-query")).isEmpty()) {
            skip = QStringLiteral("xfconf is not installed");
            return nullptr;
        }
        const QString property =
            QStringLiteral("/backdrop/screen0/monitorVGA-1/workspace0/last-image");
        RunTool(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                 property, QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"),
                 QStringLiteral("-s"), QStringLiteral("/home/ann/beach.jpg")});
        // The seeded property already gives the channel a backdrop, so the backend gets an empty
        // monitor list.
        return std::make_unique<CXfconfWallpaper>(QStringList(), QDBusConnection::sessionBus());
    });
    QTest::newRow("GNOME") << BackendMaker(
        [](QString& skip) { return FromSchema(CBackgroundSchema::Gnome(), skip); });
    QTest::newRow("MATE") << BackendMaker(
        [](QString& skip) { return FromSchema(CBackgroundSchema::Mate(), skip); });
    QTest::newRow("Cinnamon") << BackendMaker(
        [](QString& skip) { return FromSchema(CBackgroundSchema::Cinnamon(), skip); });
    QTest::newRow("Plasma") << BackendMaker(
        [](QString&) { return std::make_unique<CPlasmaWallpaper>(QDBusConnection::sessionBus()); });
}

void TestWallpaperKeeper::roundTrip()
{
    QFETCH(BackendMaker, make);
    // Plasma's shell, for the row that needs it; the others never call it.
    CFakePlasmaShell shell(2);
    QVERIFY(shell.Register());
    QString skip;
    // A null backend means this desktop's tools are missing, and the row is skipped with the
    // reason make put in skip.
    const std::unique_ptr<IDesktopWallpaper> wallpaper = make(skip);
    if (!wallpaper)
        QSKIP(qPrintable(skip));

    QJsonObject users, ours;
    QString error;
    QVERIFY2(wallpaper->Read(users, &error), qPrintable(error));
    CWallpaperKeeper keeper(wallpaper.get(), StatePath());
    QVERIFY2(keeper.Apply(kRed, &error), qPrintable(error));
    // Two Applies in a row: the second must not replace the saved value, and ours captures kTiled
    // as it was applied.
    QVERIFY2(keeper.Apply(kTiled, &error), qPrintable(error));
    QVERIFY(wallpaper->Read(ours, &error));
    // Guards against a round trip that proves nothing because both choices left the setting as the
    // user had it.
    QVERIFY(ours != users);

    QVERIFY2(keeper.Restore(&error), qPrintable(error));
    QJsonObject now;
    QVERIFY(wallpaper->Read(now, &error));
    // Restore must give back exactly the object Read returned before the first Apply.
    QCOMPARE(now, users);

    QVERIFY2(keeper.Reapply(&error), qPrintable(error));
    QVERIFY(wallpaper->Read(now, &error));
    // Reapply must recreate the kTiled state, not the first choice kRed.
    QCOMPARE(now, ours);
}

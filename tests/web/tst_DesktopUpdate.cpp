/*
 * Tests how the wizard hands its generated desktop page to the desktop. ApplyDesktopPage and
 * RunDesktopUpdate are run against CFakeActiveDesktop, which records each call and refuses the one
 * named in failOn, or against CNoActiveDesktop. The fixture supplies the document, store, clock
 * and folders, and its Generate runs the whole path through the state file and a host launcher.
 * The last two tests check that a page that cannot be written is never applied, and that a state
 * file that cannot be saved fails the update with a reason.
 */
#include "tests/web/tst_DesktopUpdate.h"

#include "platform/activedesktop/CNoActiveDesktop.h"
#include "tests/web/WebFixture.h"
#include "wizard/generation/DesktopUpdate.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// EOutcome is a QTest data column type, so it has to be a registered metatype.
Q_DECLARE_METATYPE(EOutcome)

void TestDesktopUpdate::applyDesktopPage_data()
{
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("calls");

    // The calls in the order ApplyDesktopPage makes them. In the row that fails at index i, the
    // recorded calls stop at the refused one: "GetDesktopItemOptions fails" expects only
    // SetWallpaper and GetDesktopItemOptions.
    const QStringList all = {"SetWallpaper", "GetDesktopItemOptions", "SetDesktopItemOptions",
                             "ApplyChanges"};
    QTest::newRow("all succeed") << QString() << true << all;
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all.at(i) + " fails")) << all.at(i) << false << all.mid(0, i + 1);
}

void TestDesktopUpdate::applyDesktopPage()
{
    QFETCH(QString, failOn);
    QFETCH(bool, result);
    QFETCH(QStringList, calls);

    CFakeActiveDesktop desktop;
    desktop.failOn = failOn;
    // Starts off so the later check can show that ApplyDesktopPage leaves this option as it was.
    desktop.enableComponents = false;
    // A path with a space and a UTF-8 encoded non-ASCII character; the wallpaper compared through
    // fromUtf8 shows that it reaches the desktop byte for byte.
    const QByteArray path = "/home/u/my pages/D\xc3\xa9sk/DskMain.htm";

    QString error;
    QCOMPARE(ApplyDesktopPage(desktop, path, &error), result);
    QCOMPARE(desktop.calls, calls);
    QCOMPARE(error.isEmpty(), result);
    // The desktop's own reason is passed on with the refused call.
    if (failOn == QStringLiteral("ApplyChanges"))
        QVERIFY2(error.contains(desktop.failReason), qPrintable(error));
    if (result) {
        // The plain path, not a URL; the web wallpaper on; the other option
        // left as it was; saved, generated and refreshed at once.
        QCOMPARE(desktop.wallpaper, QString::fromUtf8(path));
        QVERIFY(desktop.activeDesktop);
        QVERIFY(!desktop.enableComponents);
        // Exactly one ApplyChanges call, made with the value 7.
        QCOMPARE(desktop.applied, QList<quint32>{7u});
    }
}

void TestDesktopUpdate::finish_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("haveDesktop");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<EOutcome>("outcome");

    const EOutcome failed = EOutcome::Failed;
    // Only the BK_WALLPAPER rows, which carry a page of the user's own, expect Merged when
    // accepted; the solid and pattern rows expect Updated.
    QTest::newRow("solid, accepted") << BK_SOLID << true << QString() << EOutcome::Updated;
    QTest::newRow("pattern, accepted") << BK_PATTERN << true << QString() << EOutcome::Updated;
    QTest::newRow("merged, accepted") << BK_WALLPAPER << true << QString() << EOutcome::Merged;
    QTest::newRow("merged, options refused")
        << BK_WALLPAPER << true << QStringLiteral("SetDesktopItemOptions") << failed;
    QTest::newRow("solid, apply refused")
        << BK_SOLID << true << QStringLiteral("ApplyChanges") << failed;
    QTest::newRow("no Active Desktop") << BK_SOLID << false << QString() << failed;
}

void TestDesktopUpdate::finish()
{
    QFETCH(int, background);
    QFETCH(bool, haveDesktop);
    QFETCH(QString, failOn);
    QFETCH(EOutcome, outcome);

    CDesktopFixture fixture;
    fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    fixture.doc.SetBackground(background);
    const QString foreign = fixture.Path(QStringLiteral("web/home.htm"));
    // The current wallpaper is made a page in web/, so the generated pages are expected beside it
    // rather than in the program folder.
    if (background == BK_WALLPAPER) {
        QVERIFY(QDir().mkpath(fixture.Path(QStringLiteral("web"))));
        QFile page(foreign);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<HTML><BODY>mine</BODY></HTML>");
        page.close();
        fixture.doc.SetCurrentWallpaper(foreign.toUtf8());
    }
    CFakeActiveDesktop desktop;
    desktop.failOn = failOn;
    CNoActiveDesktop noDesktop;

    // With no step named, the only failing row is the one without an Active Desktop, and the test
    // expects its error to name SetWallpaper.
    const QString refused = failOn.isEmpty() ? QStringLiteral("SetWallpaper") : failOn;
    // A failed Finish leaves a warning naming the step and the file.
    if (outcome == EOutcome::Failed)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("refused %1 for .*DskMain\\.htm$").arg(refused)));
    QString error;
    // The static_cast gives both branches of the conditional the same type, IActiveDesktop&.
    QCOMPARE(RunDesktopUpdate(fixture.doc, fixture.store, fixture.clock,
                              haveDesktop ? static_cast<IActiveDesktop&>(desktop) : noDesktop,
                              &error),
             outcome);
    QCOMPARE(error.isEmpty(), outcome != EOutcome::Failed);
    if (outcome == EOutcome::Failed) {
        QVERIFY2(error.contains(refused), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("DskMain.htm")), qPrintable(error));
    }
    // The pages are written whatever the desktop made of them.
    const QString folder =
        background == BK_WALLPAPER ? fixture.Path(QStringLiteral("web/")) : fixture.ProgramFolder();
    QVERIFY(QFileInfo(folder + QStringLiteral("DskMain.htm")).size() > 0);
    QVERIFY(QFileInfo(folder + QStringLiteral("DskLst00.htm")).size() > 0);
    // In the no-desktop row the fake is never called, so its fields are checked only on success.
    if (outcome != EOutcome::Failed) {
        QCOMPARE(desktop.wallpaper, folder + QStringLiteral("DskMain.htm"));
        QVERIFY(desktop.activeDesktop);
    }
}

void TestDesktopUpdate::finishOverStateFile()
{
    CDesktopFixture fixture;
    fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    // Generate goes through the state file, which must name the generated page, and starts the
    // host exactly once.
    const CActiveDesktopState state = CActiveDesktopState::Load(fixture.StatePath());
    QVERIFY(state.bActiveDesktop);
    QCOMPARE(state.strWallpaper, fixture.DesktopPagePath());
    QCOMPARE(fixture.hostStarts, 1);

    // A page that cannot be written is never applied.
    CDesktopFixture broken;
    broken.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    // The program folder is removed and a plain file named prog dir is made in the fixture folder;
    // Generate then fails, and neither a state file nor a host start follows.
    QVERIFY(QDir(broken.ProgramFolder()).removeRecursively());
    QVERIFY(QFile(broken.Path(QStringLiteral("prog dir"))).open(QIODevice::WriteOnly));
    QCOMPARE(broken.Generate(), EOutcome::Failed);
    QVERIFY(!QFile::exists(broken.StatePath()));
    QCOMPARE(broken.hostStarts, 0);
}

void TestDesktopUpdate::stateFileUnwritable()
{
    CDesktopFixture fixture;
    fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    // A folder where the state file goes: the pages are written, the state
    // cannot be saved over it.
    QVERIFY(QDir().mkpath(fixture.StatePath()));
    // The fake launcher keeps a real desktop host from being started.
    CActiveDesktop desktop(fixture.StatePath(), std::make_unique<CFakeDeskHostLauncher>());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "refused ApplyChanges for .*DskMain\\.htm$")));
    QString error;
    QCOMPARE(RunDesktopUpdate(fixture.doc, fixture.store, fixture.clock, desktop, &error),
             EOutcome::Failed);
    // The refused call and the page, then why: the state file and what the
    // system made of it.
    for (const QString& mention : {QStringLiteral("ApplyChanges"), fixture.DesktopPagePath(),
                                   fixture.StatePath(), QStringLiteral("not a regular file")})
        QVERIFY2(error.contains(mention), qPrintable(error + " lacks " + mention));
    // The failed save leaves the folder in place.
    QVERIFY(QFileInfo(fixture.StatePath()).isDir());
}

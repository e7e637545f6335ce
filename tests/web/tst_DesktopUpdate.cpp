#include "tests/web/tst_DesktopUpdate.h"

#include "platform/activedesktop/CNoActiveDesktop.h"
#include "tests/web/WebFixture.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/generation/DesktopUpdate.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

void TestDesktopUpdate::applyDesktopPage_data()
{
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("calls");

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
    desktop.enableComponents = false;
    const QByteArray path = "/home/u/my pages/D\xc3\xa9sk/DskMain.htm";

    QCOMPARE(ApplyDesktopPage(desktop, path), result);
    QCOMPARE(desktop.calls, calls);
    if (result) {
        // The plain path, not a URL; the web wallpaper on; the other option
        // left as it was; saved, generated and refreshed at once.
        QCOMPARE(desktop.wallpaper, QString::fromUtf8(path));
        QVERIFY(desktop.activeDesktop);
        QVERIFY(!desktop.enableComponents);
        QCOMPARE(desktop.applied, QList<quint32>{7u});
    }
}

void TestDesktopUpdate::finish_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("haveDesktop");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<int>("outcome");

    QTest::newRow("solid, accepted") << BK_SOLID << true << QString() << OUTCOME_UPDATED;
    QTest::newRow("pattern, accepted") << BK_PATTERN << true << QString() << OUTCOME_UPDATED;
    QTest::newRow("merged, accepted") << BK_WALLPAPER << true << QString() << OUTCOME_MERGED;
    QTest::newRow("merged, options refused")
        << BK_WALLPAPER << true << QStringLiteral("SetDesktopItemOptions") << 0;
    QTest::newRow("solid, apply refused")
        << BK_SOLID << true << QStringLiteral("ApplyChanges") << 0;
    QTest::newRow("no Active Desktop") << BK_SOLID << false << QString() << 0;
}

void TestDesktopUpdate::finish()
{
    QFETCH(int, background);
    QFETCH(bool, haveDesktop);
    QFETCH(QString, failOn);
    QFETCH(int, outcome);

    CDesktopFixture fixture;
    fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    fixture.doc.SetBackground(background);
    const QString foreign = fixture.Path(QStringLiteral("web/home.htm"));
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

    const QString refused = failOn.isEmpty() ? QStringLiteral("SetWallpaper") : failOn;
    // A failed Finish leaves a warning naming the step and the file.
    if (outcome == 0)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("refused %1 for .*DskMain\\.htm$").arg(refused)));
    QString error;
    QCOMPARE(RunDesktopUpdate(fixture.doc, fixture.store, fixture.clock,
                              haveDesktop ? static_cast<IActiveDesktop&>(desktop) : noDesktop,
                              &error),
             outcome);
    QCOMPARE(error.isEmpty(), outcome != 0);
    if (outcome == 0) {
        QVERIFY2(error.contains(refused), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("DskMain.htm")), qPrintable(error));
    }
    // The pages are written whatever the desktop made of them.
    const QString folder =
        background == BK_WALLPAPER ? fixture.Path(QStringLiteral("web/")) : fixture.ProgramFolder();
    QVERIFY(QFileInfo(folder + QStringLiteral("DskMain.htm")).size() > 0);
    QVERIFY(QFileInfo(folder + QStringLiteral("DskLst00.htm")).size() > 0);
    if (outcome != 0) {
        QCOMPARE(desktop.wallpaper, folder + QStringLiteral("DskMain.htm"));
        QVERIFY(desktop.activeDesktop);
    }
}

void TestDesktopUpdate::finishOverStateFile()
{
    CDesktopFixture fixture;
    fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    QCOMPARE(fixture.Generate(), OUTCOME_UPDATED);
    const CActiveDesktopState state = CActiveDesktopState::Load(fixture.StatePath());
    QVERIFY(state.bActiveDesktop);
    QCOMPARE(state.strWallpaper, fixture.DesktopPagePath());
    QCOMPARE(fixture.hostStarts, 1);

    // A page that cannot be written is never applied.
    CDesktopFixture broken;
    broken.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red);
    QVERIFY(QDir(broken.ProgramFolder()).removeRecursively());
    QVERIFY(QFile(broken.Path(QStringLiteral("prog dir"))).open(QIODevice::WriteOnly));
    QCOMPARE(broken.Generate(), 0);
    QVERIFY(!QFile::exists(broken.StatePath()));
    QCOMPARE(broken.hostStarts, 0);
}

#include "platform/screen/CDesktopScreenSize.h"
#include "tests/support/OffscreenScreens.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The desktop's screen as the frame placement sees it, on two monitors side
// by side: the left one 1280 x 800 at scale 1 (primary), the right one 1920 x
// 1080 device pixels at scale 2, as the offscreen platform lays them out.
class TestDesktopScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void spansEveryMonitor();
    void listsEachMonitor();
    void opensOnThePrimaryWorkArea();
};

void TestDesktopScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
    QCOMPARE(QGuiApplication::screens().at(1)->devicePixelRatio(), 2.0);
}

void TestDesktopScreen::spansEveryMonitor()
{
    // A frame placed on the right monitor lies within the screen size, in
    // device pixels: 1280 + 1920 across, the taller monitor down.
    QCOMPARE(CDesktopScreenSize().GetScreenSize(), QSize(3200, 1080));
}

void TestDesktopScreen::listsEachMonitor()
{
    // The shorter left monitor leaves a strip below it that none shows.
    const QVector<QRect> expected = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    QCOMPARE(CDesktopScreenSize().GetMonitors(), expected);
}

void TestDesktopScreen::opensOnThePrimaryWorkArea()
{
    QCOMPARE(CDesktopScreenSize().GetWorkArea(),
             QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY(QRect(0, 0, 1280, 800).contains(CDesktopScreenSize().GetWorkArea()));
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!UseOffscreenScreens(dir.filePath(QStringLiteral("screens.json")),
                             {{"left", 0, 1280, 800, 1}, {"right", 1280, 960, 540, 2}}))
        return 1;
    QApplication app(argc, argv);
    TestDesktopScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopscreen.moc"

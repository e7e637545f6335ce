#include "deskhost/CDeskHostFrameSurface.h"
#include "deskhost/CDeskHostView.h"
#include "platform/layershell/LayerShell.h"
#include "platform/web/CResSchemeHandler.h"
#include "tests/support/OffscreenScreens.h"
#include "tests/web/HostFixture.h"

#include <QApplication>
#include <QFile>
#include <QMargins>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

// The Wayland window of the picture frame alone, on two offscreen outputs, the
// right one at scale 2: a layer surface of the bottom layer on the output
// that holds the frame, anchored to its top left, with the frame's margins
// and size in that output's logical pixels, showing the frame's pixels; a
// page whose frame is elsewhere moves it there.
class TestDeskHostFrameSurface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placesTheWindowOverTheFrame();
    void followsTheFrameToAnotherOutput();

private:
    bool WritePage(const QString& name, const char* page);
    void ShowPage(const QString& name);

    QTemporaryDir m_dir;
    QString m_strState;
};

namespace {

const QRgb kRed = qRgb(0xff, 0x00, 0x00);

// The left output is desktop 0..1279; the right one, 640 x 400 logical at
// scale 2 from logical 1280, is desktop 2560..3839 in device pixels (an
// output's device pixels start at its logical place times its scale).
const char kFrameOnRight[] =
    "<html><body style='margin: 0; background: #008000'>"
    "<iframe style='position: absolute; left: 2600px; top: 100px; width: 400px; height: 300px;"
    " border: 0; background: #ff0000'></iframe></body></html>";
const char kFrameOnLeft[] =
    "<html><body style='margin: 0; background: #008000'>"
    "<iframe style='position: absolute; left: 300px; top: 200px; width: 400px; height: 300px;"
    " border: 0; background: #ff0000'></iframe></body></html>";

struct ExpectedPlace
{
    int screen;
    QMargins margins;
    QSize size;
};

// Waits for the view to show the page with its window where `expected` says.
bool ShownAt(CDeskHostView* view, const ExpectedPlace& expected)
{
    if (view == nullptr || !view->IsShowingPage() || !view->isVisible())
        return false;
    const QWindow* window = view->windowHandle();
    return window->screen() == QGuiApplication::screens().at(expected.screen) &&
           window->property(kMarginsProperty).value<QMargins>() == expected.margins &&
           window->property(kSizeProperty).toSize() == expected.size;
}

} // namespace

bool TestDeskHostFrameSurface::WritePage(const QString& name, const char* page)
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(page) > 0;
}

void TestDeskHostFrameSurface::ShowPage(const QString& name)
{
    CActiveDesktopState state;
    state.bActiveDesktop = true;
    state.bEnableComponents = true;
    state.strWallpaper = m_dir.filePath(name);
    QVERIFY(state.Save(m_strState));
}

void TestDeskHostFrameSurface::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(m_dir.isValid());
    QVERIFY(WritePage(QStringLiteral("right.htm"), kFrameOnRight));
    QVERIFY(WritePage(QStringLiteral("left.htm"), kFrameOnLeft));
    m_strState = m_dir.filePath(QStringLiteral("ActiveDesktop.json"));
}

void TestDeskHostFrameSurface::placesTheWindowOverTheFrame()
{
    ShowPage(QStringLiteral("right.htm"));
    QWebEngineProfile profile;
    CDeskHostFrameSurface surface([&] {
        return std::make_unique<CDeskHostView>(&profile, m_strState, QString(), QString());
    });
    surface.Start();
    CDeskHostView* view = surface.View();
    QVERIFY(view != nullptr);
    // Desktop 2600,100 is the right output's device 40,100: logical 20,50.
    QTRY_VERIFY_WITH_TIMEOUT(ShownAt(view, {1, QMargins(20, 50, 0, 0), QSize(200, 150)}), 20000);
    const QWindow* window = view->windowHandle();
    QCOMPARE(window->property(kLayerProperty).toString(), QLatin1String(kBottomLayer));
    QCOMPARE(window->property(kAnchorsProperty).toStringList(),
             QStringList({QLatin1String(kAnchorTop), QLatin1String(kAnchorLeft)}));
    QVERIFY(view->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(view->size(), QSize(200, 150));
    QCOMPARE(view->Frame(), QRect(2600, 100, 400, 300));
    // The window's pixels are the frame's, to its last device pixel.
    QTRY_COMPARE_WITH_TIMEOUT(PixelAt(*view, QPoint(0, 0)), kRed, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(PixelAt(*view, QPoint(399, 299)), kRed, 10000);
}

void TestDeskHostFrameSurface::followsTheFrameToAnotherOutput()
{
    ShowPage(QStringLiteral("right.htm"));
    QWebEngineProfile profile;
    CDeskHostFrameSurface surface([&] {
        return std::make_unique<CDeskHostView>(&profile, m_strState, QString(), QString());
    });
    surface.Start();
    CDeskHostView* view = surface.View();
    QTRY_VERIFY_WITH_TIMEOUT(ShownAt(view, {1, QMargins(20, 50, 0, 0), QSize(200, 150)}), 20000);

    // Another page puts the frame on the left output, at scale 1.
    ShowPage(QStringLiteral("left.htm"));
    QTRY_VERIFY_WITH_TIMEOUT(ShownAt(view, {0, QMargins(300, 200, 0, 0), QSize(400, 300)}), 20000);
    QCOMPARE(surface.View(), view);
    QTRY_COMPARE_WITH_TIMEOUT(PixelAt(*view, QPoint(0, 0)), kRed, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(PixelAt(*view, QPoint(399, 299)), kRed, 10000);
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!UseOffscreenScreens(dir.filePath(QStringLiteral("screens.json")),
                             {{"left", 0, 1280, 800, 1}, {"right", 1280, 640, 400, 2}}))
        return 1;
    CResSchemeHandler::RegisterScheme();
    QApplication app(argc, argv);
    TestDeskHostFrameSurface test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DeskHostFrameSurface.moc"

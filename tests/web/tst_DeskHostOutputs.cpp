#include "deskhost/CDeskHostOutputs.h"
#include "deskhost/CDeskHostView.h"
#include "platform/layershell/LayerShell.h"
#include "platform/web/CResSchemeHandler.h"
#include "tests/support/OffscreenScreens.h"
#include "tests/web/HostFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

// The desktop host's windows on Wayland, one per output, on two outputs side
// by side as the offscreen platform lays them out: each window on its own
// screen and layer, showing its screen's part of a desktop page laid out
// over both.
class TestDeskHostOutputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void makesAWindowPerOutput();
    void showsEachOutputsPart_data();
    void showsEachOutputsPart();
    void dropsAnOutputWithItsMenuOpen();

private:
    std::unique_ptr<CDeskHostView> MakeView(QWebEngineProfile* profile) const;

    QTemporaryDir m_dir;
    QString m_strState;
};

namespace {

const QRgb kGreen = qRgb(0x00, 0x80, 0x00);
const QRgb kRed = qRgb(0xff, 0x00, 0x00);

// The desktop page: green, with a frame (red) at desktop 1500,100, which is
// on the right output.
const char kPage[] =
    "<html><body style='margin: 0; background: #008000'>"
    "<iframe style='position: absolute; left: 1500px; top: 100px; width: 400px; height: 300px;"
    " border: 0; background: #ff0000'></iframe></body></html>";

// A third output that comes and goes, right of the other two.
class CPluggedOutput : public QPlatformScreen
{
public:
    QRect geometry() const override { return QRect(2560, 0, 1280, 800); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QString name() const override { return QStringLiteral("plugged"); }
};

} // namespace

std::unique_ptr<CDeskHostView> TestDeskHostOutputs::MakeView(QWebEngineProfile* profile) const
{
    return std::make_unique<CDeskHostView>(profile, m_strState, QString(), QString());
}

void TestDeskHostOutputs::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(m_dir.isValid());
    const QString page = m_dir.filePath(QStringLiteral("page.htm"));
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::WriteOnly) && pageFile.write(kPage) > 0);
    m_strState = m_dir.filePath(QStringLiteral("ActiveDesktop.json"));
    CActiveDesktopState state;
    state.bActiveDesktop = true;
    state.bEnableComponents = true;
    state.strWallpaper = page;
    QVERIFY(state.Save(m_strState));
}

void TestDeskHostOutputs::makesAWindowPerOutput()
{
    QWebEngineProfile profile;
    CDeskHostOutputs outputs([&] { return MakeView(&profile); }, QLatin1String(kBottomLayer));
    outputs.Start();
    const std::vector<CDeskHostView*> views = outputs.Views();
    QCOMPARE(views.size(), size_t(2));
    for (size_t i = 0; i < views.size(); ++i) {
        QScreen* screen = QGuiApplication::screens().at(int(i));
        QCOMPARE(outputs.ViewOn(screen), views[i]);
        QVERIFY(views[i]->windowHandle() != nullptr);
        QCOMPARE(views[i]->windowHandle()->screen(), screen);
        QCOMPARE(views[i]->windowHandle()->property(kLayerProperty).toString(),
                 QLatin1String(kBottomLayer));
        QCOMPARE(views[i]->geometry(), screen->geometry());
        // A desktop window never takes the focus from the window in use.
        QVERIFY(views[i]->testAttribute(Qt::WA_ShowWithoutActivating));
    }
}

void TestDeskHostOutputs::showsEachOutputsPart_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("left output, top left") << 0 << QPoint(10, 10) << kGreen;
    // The frame's desktop pixels 1500..1899 are the right output's 220..619.
    QTest::newRow("right output, frame's left edge") << 1 << QPoint(220, 110) << kRed;
    QTest::newRow("right output, left of the frame") << 1 << QPoint(219, 110) << kGreen;
    QTest::newRow("right output, frame's bottom right") << 1 << QPoint(619, 399) << kRed;
    QTest::newRow("right output, right of the frame") << 1 << QPoint(620, 110) << kGreen;
    QTest::newRow("right output, top left") << 1 << QPoint(10, 10) << kGreen;
}

void TestDeskHostOutputs::showsEachOutputsPart()
{
    QFETCH(int, output);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    QWebEngineProfile profile;
    CDeskHostOutputs outputs([&] { return MakeView(&profile); }, QLatin1String(kBackgroundLayer));
    outputs.Start();
    CDeskHostView* view = outputs.Views().at(size_t(output));
    QTRY_VERIFY_WITH_TIMEOUT(view->IsShowingPage(), 20000);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The page is laid out over the whole desktop, as one window over both
    // outputs would lay it out.
    QCOMPARE(view->WebView()->size(), QSize(2560, 800));
    QTRY_COMPARE_WITH_TIMEOUT(PixelAt(*view, at), colour, 10000);
}

void TestDeskHostOutputs::dropsAnOutputWithItsMenuOpen()
{
    QWebEngineProfile profile;
    CDeskHostOutputs outputs([&] { return MakeView(&profile); }, QLatin1String(kBackgroundLayer));
    outputs.Start();
    auto* plugged = new CPluggedOutput;
    QWindowSystemInterface::handleScreenAdded(plugged);
    QCOMPARE(outputs.Views().size(), size_t(3));
    CDeskHostView* view = outputs.ViewOn(QGuiApplication::screens().last());
    QVERIFY(view != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(view->IsShowingPage(), 20000);
    QCOMPARE(view->WebView()->geometry(), QRect(-2560, 0, 3840, 800));

    // A right click on what the page leaves uncovered opens the menu.
    const QPoint at(100, 100);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &click);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QPointer<QWidget> menu = QApplication::activePopupWidget();

    // The output goes while its menu is open: the window and the menu go
    // with it, the log says so, and the other outputs show a desktop as wide
    // as theirs again.
    QTest::ignoreMessage(
        QtInfoMsg, QRegularExpression(QStringLiteral("^The desktop menu closes with the output ")));
    QWindowSystemInterface::handleScreenRemoved(plugged);
    QTRY_VERIFY(menu.isNull());
    QCOMPARE(outputs.Views().size(), size_t(2));
    for (CDeskHostView* remaining : outputs.Views())
        if (remaining->WebView() != nullptr)
            QCOMPARE(remaining->WebView()->width(), 2560);
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!UseOffscreenScreens(dir.filePath(QStringLiteral("screens.json")),
                             {{"left", 0, 1280, 800, 1}, {"right", 1280, 1280, 800, 1}}))
        return 1;
    CResSchemeHandler::RegisterScheme();
    QApplication app(argc, argv);
    TestDeskHostOutputs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DeskHostOutputs.moc"

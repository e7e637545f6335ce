#include "tests/web/tst_DeskHostSurvives.h"

#include "deskhost/CDeskHostView.h"
#include "tests/web/HostFixture.h"
#include "tests/web/WebFixture.h"

#include <QMenu>
#include <QRegularExpression>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QColor kPageColor(0, 128, 0);

// The picture frame of the pages below, over the desktop's top left corner,
// as a generated desktop page places it.
const char kFrame[] = "<iframe src=\"frame.htm\" style=\"position:absolute; left:0; top:0;"
                      " width:200px; height:200px; border:0\"></iframe>";

// Writes `body` as the desktop page "desk.htm" in the fixture's folder, with
// a frame page beside it, and makes it the wallpaper in the state file.
bool WriteDesktopPage(CDesktopFixture& fixture, const QByteArray& body)
{
    const auto write = [&fixture](const QString& name, const QByteArray& html) {
        QFile file(fixture.Path(name));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(html) == html.size();
    };
    CActiveDesktopState state;
    state.bActiveDesktop = true;
    state.strWallpaper = fixture.Path(QStringLiteral("desk.htm"));
    return write(QStringLiteral("frame.htm"),
                 "<html><body style=\"margin:0; font:32px sans-serif\">"
                 "<p style=\"margin:0\">Summer</p>"
                 "<script>document.addEventListener('dblclick', function () { ++parent.clicks; });"
                 "</script></body></html>") &&
           write(QStringLiteral("desk.htm"),
                 "<html><body style=\"margin:0; font:32px sans-serif; background:#008000\">" +
                     body + kFrame + "</body></html>") &&
           state.Save(fixture.StatePath());
}

QMenu* OpenPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A named pipe that nothing writes: whoever opens it to read waits for good.
// Opened for writing once the test is done, it lets the reader go.
class CStuckPipe
{
public:
    explicit CStuckPipe(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_bMade = mkfifo(m_path.constData(), 0600) == 0;
    }
    ~CStuckPipe()
    {
        // Fails harmlessly when no reader waits.
        const int fd = open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    }
    bool IsMade() const { return m_bMade; }

private:
    QByteArray m_path;
    bool m_bMade = false;
};

} // namespace

void TestDeskHostSurvives::init()
{
    m_profile = new QWebEngineProfile(this);
}

void TestDeskHostSurvives::cleanup()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget* window) {
        return qobject_cast<CDeskHostView*>(window) != nullptr;
    }));
    delete m_profile;
    m_profile = nullptr;
}

void TestDeskHostSurvives::menuDoesNotWaitForBusyPage()
{
    CDesktopFixture fixture;
    // Busy in its script for a while, soon after it has loaded.
    QVERIFY(WriteDesktopPage(fixture, "<script>window.addEventListener('load', function () {"
                                      "  setTimeout(function () {"
                                      "    for (var end = Date.now() + 8000; Date.now() < end;) {}"
                                      "  }, 300);"
                                      "});</script>"));
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QWebEnginePage* page = host->WebView()->page();
    QTRY_VERIFY_WITH_TIMEOUT(!RunJs(page, QStringLiteral("true"), 200).isValid(), 10000);

    // Over the picture frame, where an answering page would keep the click;
    // the busy page does not answer, and the menu opens anyway.
    QSignalSpy decided(host.get(), &CDeskHostView::ContextMenuDecided);
    emit host->WebView()->customContextMenuRequested(QPoint(100, 100));
    QVERIFY(decided.wait(5000));
    QCOMPARE(decided.first().first().toBool(), false);
    QTRY_VERIFY(OpenPopup() != nullptr);
    OpenPopup()->close();

    // The page's answer, once it comes, changes nothing.
    QTRY_VERIFY_WITH_TIMEOUT(RunJs(page, QStringLiteral("true"), 1000).isValid(), 20000);
    QCOMPARE(decided.count(), 1);
    QVERIFY(OpenPopup() == nullptr);
}

void TestDeskHostSurvives::rendererDeaths()
{
    CDesktopFixture fixture;
    QVERIFY(WriteDesktopPage(fixture, QByteArray()));
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);

    // Each death but the last: the page comes back, in a renderer of its own.
    for (int death = 1; death < CDeskHostView::kRendererDeathsToGiveUp; ++death) {
        const qint64 pid = host->WebView()->page()->renderProcessPid();
        QVERIFY(pid > 0);
        QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY(!host->IsShowingPage());

        // The menu does not wait for a page that is gone.
        QSignalSpy decided(host.get(), &CDeskHostView::ContextMenuDecided);
        emit host->WebView()->customContextMenuRequested(QPoint(500, 400));
        QVERIFY(decided.wait(5000));
        QTRY_VERIFY(OpenPopup() != nullptr);
        OpenPopup()->close();

        QVERIFY(loaded.wait(20000));
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(host->IsShowingPage());
        QVERIFY(host->isVisible());
        QVERIFY(host->WebView()->page()->renderProcessPid() != pid);
        QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, QPoint(400, 300)), kPageColor), 10000);
    }

    // One death too many: the desktop's own background, and a line that says why.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(
            QStringLiteral("ended %1 times in a row").arg(CDeskHostView::kRendererDeathsToGiveUp)));
    QCOMPARE(::kill(pid_t(host->WebView()->page()->renderProcessPid()), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(host->WebView() == nullptr, 10000);
    QVERIFY(!host->IsShowingPage());
    QVERIFY(!host->isVisible());

    // The menu is still there.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            host->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(host.get(), &click);
    QTRY_VERIFY(OpenPopup() != nullptr);
    OpenPopup()->close();

    // A new state brings the page back.
    QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
    QVERIFY(WriteDesktopPage(fixture, "<p>again</p>"));
    QVERIFY(loaded.wait(20000));
    QVERIFY(host->IsShowingPage());
}

void TestDeskHostSurvives::endlessLoadShows()
{
    CDesktopFixture fixture;
    CStuckPipe pipe(fixture.Path(QStringLiteral("never.fifo")));
    QVERIFY(pipe.IsMade());
    QVERIFY(WriteDesktopPage(fixture, "<p>Photos</p><img src=\"never.fifo\">"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "desk\\.htm has not finished loading after \\d+ s")));
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QVERIFY(host->IsShowingPage());
    QVERIFY(host->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, QPoint(400, 300)), kPageColor), 10000);
    QCOMPARE(RunJs(host->WebView()->page(),
                   QStringLiteral("document.getElementsByTagName('p')[0].textContent"))
                 .toString(),
             QStringLiteral("Photos"));
}

void TestDeskHostSurvives::nothingSelects_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("page text") << QPoint(320, 315);
    QTest::newRow("frame text") << QPoint(30, 15);
}

void TestDeskHostSurvives::nothingSelects()
{
    QFETCH(QPoint, at);
    CDesktopFixture fixture;
    QVERIFY(WriteDesktopPage(fixture,
                             "<p style=\"position:absolute; left:300px; top:300px; margin:0\">"
                             "Holiday photos</p>"
                             "<script>window.clicks = 0;"
                             "document.addEventListener('dblclick', function () { ++clicks; });"
                             "</script>"));
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QWebEnginePage* page = host->WebView()->page();
    QVERIFY(host->windowHandle());

    QTest::mouseDClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       host->WebView()->mapTo(host.get(), at));
    QTRY_COMPARE_WITH_TIMEOUT(RunJs(page, QStringLiteral("window.clicks")).toInt(), 1, 10000);
    QCOMPARE(RunJs(page, QStringLiteral("window.getSelection().toString()")).toString(), QString());
    QCOMPARE(RunJs(page, QStringLiteral("document.getElementsByTagName('iframe')[0]"
                                        ".contentWindow.getSelection().toString()"))
                 .toString(),
             QString());
}

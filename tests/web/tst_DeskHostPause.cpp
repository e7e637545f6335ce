#include "tests/web/tst_DeskHostPause.h"

#include "tests/web/HostFixture.h"
#include "tests/web/WebFixture.h"

#include <QtTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

// Counts, in window.timeoutsRun of every frame of `profile`'s pages, the
// timer callbacks that ran: the slide show's changes and fades run on them.
void CountTimeouts(QWebEngineProfile* profile)
{
    QWebEngineScript count;
    count.setName(QStringLiteral("timeout count"));
    count.setInjectionPoint(QWebEngineScript::DocumentCreation);
    count.setWorldId(QWebEngineScript::MainWorld);
    count.setRunsOnSubFrames(true);
    count.setSourceCode(QStringLiteral("(function () {"
                                       "  window.timeoutsRun = 0;"
                                       "  var real = window.setTimeout;"
                                       "  window.setTimeout = function (f, ms) {"
                                       "    return real.call(window, function () {"
                                       "      ++window.timeoutsRun;"
                                       "      f.apply(this, arguments);"
                                       "    }, ms);"
                                       "  };"
                                       "})();"));
    profile->scripts()->insert(count);
}

int TimeoutsRun(CDeskHostView& host)
{
    return RunJs(host.WebView()->page(), QStringLiteral("document.getElementsByTagName('iframe')[0]"
                                                        ".contentWindow.timeoutsRun"))
        .toInt();
}

} // namespace

void TestDeskHostPause::init()
{
    m_profile = new QWebEngineProfile(this);
    CountTimeouts(m_profile);
}

void TestDeskHostPause::cleanup()
{
    delete m_profile;
    m_profile = nullptr;
}

void TestDeskHostPause::stopsAndGoesOnWhereItWas()
{
    CDesktopFixture fixture;
    fixture.doc.SetFrameRect(CRect{100, 50, 500, 400});
    fixture.doc.SetTransition(0);
    fixture.doc.SetSchedule(SCHED_INTERVAL, 1, 0);
    const QStringList photos = {
        fixture.AddPhoto(QStringLiteral("a.png"), QSize(64, 48), Qt::red),
        fixture.AddPhoto(QStringLiteral("b.png"), QSize(64, 48), Qt::green),
        fixture.AddPhoto(QStringLiteral("c.png"), QSize(64, 48), Qt::blue),
        fixture.AddPhoto(QStringLiteral("d.png"), QSize(64, 48), Qt::yellow)};
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 10000);

    // A page of its own ticking once a second tells how long the pause was
    // in the engine's own timers.
    QWebEnginePage clock(m_profile);
    clock.setHtml(QStringLiteral("<script>window.ticks = 0;"
                                 "setInterval(function () { ++window.ticks; }, 1000);</script>"));
    QTRY_VERIFY_WITH_TIMEOUT(RunJs(&clock, QStringLiteral("window.ticks")).toInt() >= 1, 10000);

    const int ticksAtPause = RunJs(&clock, QStringLiteral("window.ticks")).toInt();
    const QString shownAtPause = ReadPicShow(*host).file;
    const int runAtPause = TimeoutsRun(*host);
    host->SetPaused(true);
    QVERIFY(host->IsPaused());
    // Long enough for four changes of a running slide show.
    QTRY_VERIFY_WITH_TIMEOUT(
        RunJs(&clock, QStringLiteral("window.ticks")).toInt() >= ticksAtPause + 5, 20000);
    host->SetPaused(false);
    QVERIFY(!host->IsPaused());

    // At most the change that was due when it paused has run since, and one
    // that came due while the pause was on its way to the page; a slide show
    // that kept going would have run one for each second.
    const int runSincePause = TimeoutsRun(*host) - runAtPause;
    QVERIFY2(runSincePause <= 2, qPrintable(QString::number(runSincePause)));
    // It goes on from the photo it showed, one at a time.
    const int at = photos.indexOf(shownAtPause);
    QVERIFY(at >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at((at + 1) % photos.size()), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at((at + 2) % photos.size()), 5000);
}

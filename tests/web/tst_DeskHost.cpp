/*
 * Tests the desktop host: a CDeskHostView opened over a generated desktop follows the Active
 * Desktop state file, drops its page when the state goes off or becomes unusable, and loads it
 * again when the state is good. The host's desktop menu is checked for its one item and for
 * whether that item toggles the state file. Engine flags, log rules, hardware detection and the
 * backend notice filter are pure functions, each fed through data rows. CDeskHostApp is tested for
 * its single-instance lock and its full-screen start. Each test gets a fresh web profile from
 * init, and cleanup fails the test if any CDeskHostView top-level window outlives it.
 */
#include "tests/web/tst_DeskHost.h"

#include "deskhost/CDeskHostApp.h"
#include "deskhost/EngineFlags.h"
#include "deskhost/HostDrawing.h"
#include "platform/preview/EngineLogging.h"
#include "tests/web/HostFixture.h"
#include "tests/web/WebFixture.h"
#include "wizard/generation/EOutcome.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

const QColor kBackground(0, 128, 0); // the factory background colour

// A generated desktop with one red photo in the factory frame (0, 0, 200,
// 200), pinned top left.
void MakeDesktop(CDesktopFixture& fixture)
{
    fixture.doc.SetTransition(0);
    fixture.AddPhoto(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    // Generate must report EOutcome::Updated for the desktop to count as made; later checks
    // compare the host's shown page against fixture.DesktopPagePath().
    QVERIFY(fixture.Generate() == EOutcome::Updated);
}

// Writes the state as a second writer would: a separate CActiveDesktop on the same file, with a
// CFakeDeskHostLauncher, so the host learns of the change only through the file. Gives true only
// when both SetDesktopItemOptions and ApplyChanges(AD_APPLY_SAVE) return AdResult::Ok.
bool SwitchState(const QString& statePath, bool on)
{
    CActiveDesktop desktop(statePath, std::make_unique<CFakeDeskHostLauncher>());
    COMPONENTSOPT options;
    // The current options are read first so that every field except fActiveDesktop is written back
    // unchanged.
    desktop.GetDesktopItemOptions(options);
    options.fActiveDesktop = on ? 1 : 0;
    return desktop.SetDesktopItemOptions(options) == AdResult::Ok &&
           desktop.ApplyChanges(AD_APPLY_SAVE) == AdResult::Ok;
}

// The paths of a host that keeps everything in `fixture`.
CDeskHostApp::Paths HostPaths(const CDesktopFixture& fixture)
{
    // Only the lock path and the state path come from the fixture; the other four entries are
    // empty strings.
    return {fixture.Path(QStringLiteral("host.lock")),
            fixture.StatePath(),
            QString(),
            QString(),
            QString(),
            QString()};
}

// The process id of a process that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForFinished();
    // When processId() gives no positive id, 999999 is used as the ended process's id.
    return process.processId() > 0 ? process.processId() : 999999;
}

// Gives the "View As Web Page" action only when the menu has exactly one top-level action, a
// submenu titled "Active Desktop" that holds exactly that one item. Any other shape gives nullptr,
// so a caller's QVERIFY(item) also checks the whole layout of the menu.
QAction* ViewAsWebPage(QMenu* menu)
{
    const QList<QAction*> top = menu->actions();
    if (top.size() != 1 || top.first()->menu() == nullptr ||
        top.first()->text() != QLatin1String("Active Desktop"))
        return nullptr;
    const QList<QAction*> items = top.first()->menu()->actions();
    if (items.size() != 1 || items.first()->text() != QLatin1String("View As Web Page"))
        return nullptr;
    return items.first();
}

} // namespace

void TestDeskHost::init()
{
    // The profile is parented to the test object, but cleanup deletes it, so each test starts with
    // a new one.
    m_profile = new QWebEngineProfile(this);
}

void TestDeskHost::cleanup()
{
    // No host window is left behind.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hosts are held by unique_ptr or on the stack in each test, so none should remain as a
    // top-level widget by now.
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget* window) {
        return qobject_cast<CDeskHostView*>(window) != nullptr;
    }));
    // Without this delete, profiles would stay alive until the test object is destroyed at the end
    // of the run.
    delete m_profile;
    m_profile = nullptr;
}

void TestDeskHost::followsStateChanges()
{
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QVERIFY(host->IsShowingPage());
    QCOMPARE(host->ShownPage(), fixture.DesktopPagePath());
    // The point 400,300 lies outside the photo's frame (0, 0, 200, 200), so it should show the
    // factory background green.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, QPoint(400, 300)), kBackground), 10000);

    // Switched off elsewhere: the host notices and gets out of the way of
    // the desktop's own background, dropping its page.
    QSignalSpy refreshed(host.get(), &CDeskHostView::Refreshed);
    QVERIFY(SwitchState(fixture.StatePath(), false));
    QVERIFY(refreshed.wait(10000));
    QVERIFY(!host->IsShowingPage());
    QVERIFY(!host->isVisible());
    // A null WebView() shows the web view is removed, not just hidden.
    QVERIFY(host->WebView() == nullptr);

    // And on again, more than once: the watch survives each replacement of
    // the file.
    for (int round = 0; round < 2; ++round) {
        QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
        QVERIFY(SwitchState(fixture.StatePath(), true));
        QVERIFY(loaded.wait(20000));
        // The first argument of PageLoaded reports whether the load succeeded; it must be true.
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(host->IsShowingPage());
        QVERIFY(host->isVisible());
        // Cleared so that the spy holds only this round's emissions.
        refreshed.clear();
        QVERIFY(SwitchState(fixture.StatePath(), false));
        QVERIFY(refreshed.wait(10000));
        QVERIFY(!host->IsShowingPage());
    }

    // A new page written by the wizard: the host loads it afresh.
    QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
    fixture.doc.SetSolidColor(0x00FF0000); // blue
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    QVERIFY(loaded.wait(20000));
    // A blue pixel at 400,300 shows the host loaded the newly written page and is not still
    // showing the old one.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, QPoint(400, 300)), Qt::blue), 10000);
}

void TestDeskHost::unusableState_data()
{
    QTest::addColumn<QByteArray>("state");
    // Each row replaces the whole state file: the first is cut off mid-token so it is not valid
    // JSON, the second names a page that does not exist, and the third names no page.
    QTest::newRow("damaged file") << QByteArray("{\"activeDesktop\": tr");
    QTest::newRow("page gone") << QByteArray(
        "{\"activeDesktop\": true, \"enableComponents\": true, \"wallpaper\": \"/no/such.htm\"}");
    QTest::newRow("no page") << QByteArray(
        "{\"activeDesktop\": true, \"enableComponents\": true, \"wallpaper\": \"\"}");
}

void TestDeskHost::unusableState()
{
    QFETCH(QByteArray, state);
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);

    QSignalSpy refreshed(host.get(), &CDeskHostView::Refreshed);
    QFile file(fixture.StatePath());
    // Truncate makes the row replace the file entirely; without it, a shorter row would leave the
    // tail of the old state behind.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(state);
    file.close();
    QVERIFY(refreshed.wait(10000));
    QVERIFY(!host->IsShowingPage());
    QVERIFY(!host->isVisible());

    // It keeps running, and shows the page once the state is good again.
    QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
    // Generating again writes a good state, and the test expects the same running host to pick it
    // up.
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    QVERIFY(loaded.wait(20000));
    QVERIFY(host->IsShowingPage());
    QVERIFY(host->isVisible());
}

void TestDeskHost::menuSwitchesWebWallpaper()
{
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);

    // The menu is built without a parent and owned here through unique_ptr.
    std::unique_ptr<QMenu> menu(host->CreateDesktopMenu(nullptr));
    QAction* item = ViewAsWebPage(menu.get());
    QVERIFY(item);
    QVERIFY(item->isCheckable());
    // Checked because the state file currently has the web wallpaper on.
    QVERIFY(item->isChecked());

    QSignalSpy refreshed(host.get(), &CDeskHostView::Refreshed);
    item->trigger();
    QVERIFY(refreshed.wait(10000));
    // Triggering writes the state file itself; the file is read back after Refreshed to confirm
    // the switch is off.
    QVERIFY(!CActiveDesktopState::Load(fixture.StatePath()).bActiveDesktop);
    QVERIFY(!host->IsShowingPage());
    // The rest of the state stays as it was.
    QCOMPARE(CActiveDesktopState::Load(fixture.StatePath()).strWallpaper,
             fixture.DesktopPagePath());

    // A new menu is built to reflect the state now on file, so its item must come out unchecked.
    menu.reset(host->CreateDesktopMenu(nullptr));
    item = ViewAsWebPage(menu.get());
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
    item->trigger();
    QVERIFY(loaded.wait(20000));
    QVERIFY(host->IsShowingPage());
}

void TestDeskHost::rightClick()
{
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);

    // Over the picture frame (0, 0, 200, 200) the click is the photo's.
    QSignalSpy decided(host.get(), &CDeskHostView::ContextMenuDecided);
    // Emitting the web view's customContextMenuRequested signal drives the host's right-click
    // handling without a real mouse event; 100,100 lies inside the frame.
    emit host->WebView()->customContextMenuRequested(QPoint(100, 100));
    QVERIFY(decided.wait(10000));
    // ContextMenuDecided carries true when the click belongs to the frame, and then no popup may
    // open.
    QCOMPARE(decided.first().first().toBool(), true);
    QVERIFY(QApplication::activePopupWidget() == nullptr);

    // Anywhere else the desktop menu pops up.
    decided.clear();
    // The point 500,400 lies outside the frame, so the decision is false and the desktop menu
    // opens.
    emit host->WebView()->customContextMenuRequested(QPoint(500, 400));
    QVERIFY(decided.wait(10000));
    QCOMPARE(decided.first().first().toBool(), false);
    // QTRY is used because the popup appears only after the event loop runs.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(ViewAsWebPage(menu) != nullptr);
    menu->close();

    // With the web wallpaper off there is no page; the menu is still there.
    QSignalSpy refreshed(host.get(), &CDeskHostView::Refreshed);
    QVERIFY(SwitchState(fixture.StatePath(), false));
    QVERIFY(refreshed.wait(10000));
    // With no web view to emit from, a QContextMenuEvent is sent to the host widget itself, with
    // its global position mapped from the local point.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            host->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(host.get(), &click);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = ViewAsWebPage(menu);
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    menu->close();
}

void TestDeskHost::autostartWhenOn()
{
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    const QString entry = fixture.Path(QStringLiteral("autostart/DeskHost.desktop"));
    const QString program = fixture.ProgramFolder() + QStringLiteral("DeskHost");

    QVERIFY(SwitchState(fixture.StatePath(), false));
    // With the state off, Refresh must leave no autostart entry at the given path.
    CDeskHostView off(m_profile, fixture.StatePath(), entry, program);
    off.Refresh();
    QVERIFY(!QFile::exists(entry));

    QVERIFY(SwitchState(fixture.StatePath(), true));
    CDeskHostView on(m_profile, fixture.StatePath(), entry, program);
    on.Refresh();
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entry must have an Exec line of its own with the program's path in quotes, for example
    // Exec="<folder>DeskHost".
    QVERIFY(file.readAll().contains("\nExec=\"" + program.toUtf8() + "\"\n"));
}

void TestDeskHost::drawingFollowsHardware_data()
{
    // A node named renderD128 in the folder counts as hardware and card0 alone does not;
    // LIBGL_ALWAYS_SOFTWARE set to "1" rules hardware out, while "0" does not.
    QTest::addColumn<QStringList>("nodes");   // files in the render-node folder
    QTest::addColumn<QByteArray>("software"); // LIBGL_ALWAYS_SOFTWARE
    QTest::addColumn<bool>("hardware");
    QTest::newRow("render node") << QStringList{"card0", "renderD128"} << QByteArray() << true;
    QTest::newRow("no render node") << QStringList{"card0"} << QByteArray() << false;
    QTest::newRow("no folder") << QStringList() << QByteArray() << false;
    QTest::newRow("software asked for") << QStringList{"renderD128"} << QByteArray("1") << false;
    QTest::newRow("software not asked for") << QStringList{"renderD128"} << QByteArray("0") << true;
}

void TestDeskHost::drawingFollowsHardware()
{
    QFETCH(QStringList, nodes);
    QFETCH(QByteArray, software);
    QFETCH(bool, hardware);
    QTemporaryDir dir;
    const QString dri = dir.filePath(QStringLiteral("dri"));
    // The folder is made only when the row lists nodes, so the "no folder" row leaves it missing.
    if (!nodes.isEmpty())
        QVERIFY(QDir().mkpath(dri));
    for (const QString& node : nodes) {
        QFile file(dri + QLatin1Char('/') + node);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QByteArray before = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    // Both the value and whether the variable was set are kept, since qgetenv gives an empty array
    // for an unset variable as well as for an empty one.
    const bool wasSet = qEnvironmentVariableIsSet("LIBGL_ALWAYS_SOFTWARE");
    // A null QByteArray in the row means the variable is unset; an empty or non-empty value means
    // it is set.
    if (software.isNull())
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    else
        qputenv("LIBGL_ALWAYS_SOFTWARE", software);
    const bool found = HasGraphicsHardware(dri);
    if (wasSet)
        qputenv("LIBGL_ALWAYS_SOFTWARE", before);
    else
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    // The comparison comes after the environment is restored, because a failing QCOMPARE returns
    // at once and would otherwise leave the variable changed for later tests.
    QCOMPARE(found, hardware);
}

void TestDeskHost::engineFlags_data()
{
    QTest::addColumn<QByteArray>("flags"); // what the user set
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("result");
    // WithEngineFlag appends the flag after the user's flags, trimming the surrounding spaces,
    // unless a flag of the same whole name is already present; names are compared up to any '='.
    QTest::newRow("none yet") << QByteArray() << QByteArray("--disable-gpu")
                              << QByteArray("--disable-gpu");
    QTest::newRow("after the user's")
        << QByteArray(" --enable-logging ") << QByteArray("--disable-gpu")
        << QByteArray("--enable-logging --disable-gpu");
    QTest::newRow("there already")
        << QByteArray("--disable-gpu --enable-logging") << QByteArray("--disable-gpu")
        << QByteArray("--disable-gpu --enable-logging");
    // A longer name that begins with the flag's is another flag.
    QTest::newRow("longer name") << QByteArray("--disable-gpu-compositing")
                                 << QByteArray("--disable-gpu")
                                 << QByteArray("--disable-gpu-compositing --disable-gpu");
    QTest::newRow("with a value") << QByteArray("--enable-logging")
                                  << QByteArray("--js-flags=--optimize-for-size")
                                  << QByteArray("--enable-logging --js-flags=--optimize-for-size");
    // The user's value stands: the engine would take only one of the two.
    QTest::newRow("the user's value")
        << QByteArray("--js-flags=--expose-gc") << QByteArray("--js-flags=--optimize-for-size")
        << QByteArray("--js-flags=--expose-gc");
    // HostScriptFlags gives the --js-flags value seen in the expected result; it is added only
    // when the user has set no --js-flags of their own.
    QTest::newRow("the host's script heap")
        << QByteArray("--disable-gpu") << HostScriptFlags()
        << QByteArray("--disable-gpu "
                      "--js-flags=--optimize-for-size,--expose-gc,--max-old-space-size=256");
    QTest::newRow("the user's script flags stand")
        << QByteArray("--js-flags=--expose-gc") << HostScriptFlags()
        << QByteArray("--js-flags=--expose-gc");
}

void TestDeskHost::engineFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, result);
    QCOMPARE(WithEngineFlag(flags, flag), result);
}

void TestDeskHost::hostMemoryFlags_data()
{
    QTest::addColumn<QByteArray>("flags"); // what the user set
    QTest::addColumn<QByteArray>("result");
    const QByteArray script = HostScriptFlags();
    // WithHostMemoryFlags adds the script flags and then --enable-low-end-device-mode, leaving out
    // each one the user already covers; for example, "--disable-gpu" becomes "--disable-gpu
    // <script> --enable-low-end-device-mode".
    QTest::newRow("none yet") << QByteArray()
                              << QByteArray(script + " --enable-low-end-device-mode");
    QTest::newRow("after the user's")
        << QByteArray("--disable-gpu")
        << QByteArray("--disable-gpu " + script + " --enable-low-end-device-mode");
    QTest::newRow("the user's script flags stand")
        << QByteArray("--js-flags=--expose-gc")
        << QByteArray("--js-flags=--expose-gc --enable-low-end-device-mode");
    // Either mode the user chose stands: the engine would take the last one.
    QTest::newRow("the user's full mode stands")
        << QByteArray("--disable-low-end-device-mode")
        << QByteArray("--disable-low-end-device-mode " + script);
    QTest::newRow("low-end mode there already")
        << QByteArray("--enable-low-end-device-mode")
        << QByteArray("--enable-low-end-device-mode " + script);
}

void TestDeskHost::hostMemoryFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, result);
    QCOMPARE(WithHostMemoryFlags(flags), result);
}

void TestDeskHost::engineLogRules_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QString>("rules");
    // The quiet rule is returned only when the user has chosen no logging; an empty
    // QT_LOGGING_RULES counts as no choice.
    const QString quiet = QStringLiteral("qt.webenginecontext.info=false");
    QTest::newRow("nothing chosen") << QStringList{"HOME=/home/u"} << quiet;
    QTest::newRow("rules chosen") << QStringList{"QT_LOGGING_RULES=qt.*=true"} << QString();
    QTest::newRow("other rules chosen")
        << QStringList{"QT_LOGGING_RULES=glimmerbox.*.debug=true"} << QString();
    QTest::newRow("a rules file chosen")
        << QStringList{"QT_LOGGING_CONF=/home/u/qtlogging.ini"} << QString();
    QTest::newRow("empty rules") << QStringList{"QT_LOGGING_RULES="} << quiet;
}

void TestDeskHost::engineLogRules()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, rules);
    // The environment is built from the row alone, so the test process's own variables play no
    // part.
    QProcessEnvironment env;
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QCOMPARE(QuietEngineLogRules(env), rules);
}

void TestDeskHost::engineBackendNotice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dropped");
    // Only a QtWarningMsg in the "default" category with this text is dropped, and a trailing
    // newline still matches; a change of text, category or type keeps the message.
    QTest::newRow("the notice") << int(QtWarningMsg) << QByteArray("default")
                                << QStringLiteral("No suitable graphics backend found\n") << true;
    QTest::newRow("another warning") << int(QtWarningMsg) << QByteArray("default")
                                     << QStringLiteral("No suitable font found") << false;
    QTest::newRow("another category")
        << int(QtWarningMsg) << QByteArray("glimmerbox.deskhost")
        << QStringLiteral("No suitable graphics backend found") << false;
    QTest::newRow("a critical") << int(QtCriticalMsg) << QByteArray("default")
                                << QStringLiteral("No suitable graphics backend found") << false;
}

void TestDeskHost::engineBackendNotice()
{
    QFETCH(int, type);
    QFETCH(QByteArray, category);
    QFETCH(QString, message);
    QFETCH(bool, dropped);
    QCOMPARE(IsEngineBackendNotice(QtMsgType(type), category.constData(), message), dropped);
}

void TestDeskHost::oneHostPerDesktop_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("takes");
    QTest::newRow("no host") << QString() << true;
    QTest::newRow("a host runs") << QStringLiteral("running") << false;
    // A host runs for days; its lock's age says nothing.
    QTest::newRow("a host runs for long") << QStringLiteral("running long") << false;
    QTest::newRow("a host died") << QStringLiteral("died") << true;
    QTest::newRow("no lock can be made") << QStringLiteral("blocked") << false;
}

void TestDeskHost::oneHostPerDesktop()
{
    QFETCH(QString, before);
    QFETCH(bool, takes);
    CDesktopFixture fixture;
    CDeskHostApp::Paths paths = HostPaths(fixture);
    QLockFile running(paths.instanceLock);
    // Both "running" rows hold the lock with QLockFile in this live process, so the host must find
    // the holder still alive.
    if (before.startsWith(QLatin1String("running"))) {
        QVERIFY(running.tryLock(0));
        QFile lock(paths.instanceLock);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        if (before.endsWith(QLatin1String("long")))
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
    } else if (before == QLatin1String("died")) {
        QFile lock(paths.instanceLock);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock file is written as a process id, an application name and a host name, one per
        // line, with the id of a process that has ended, so the lock looks left behind by a dead
        // holder.
        lock.write(QByteArray::number(EndedProcessId()) + '\n' +
                   QCoreApplication::applicationName().toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n');
    } else if (before == QLatin1String("blocked")) {
        // A file where the lock's folder should be.
        QFile file(fixture.Path(QStringLiteral("blocked")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The lock path runs through a regular file, so no lock can be created there and
        // TakeInstance must give false.
        paths.instanceLock = file.fileName() + QStringLiteral("/host.lock");
    }
    CDeskHostApp host(paths);
    QCOMPARE(host.TakeInstance(0), takes);
    if (!takes)
        return;
    // Held now: a second host leaves this one in charge, and the desktop is
    // free again once it ends.
    {
        CDeskHostApp second(paths);
        // While the first host holds the lock, a second one cannot take it.
        QVERIFY(!second.TakeInstance(0));
    }
    // Calling TakeInstance again on the host that already holds the lock still gives true.
    QVERIFY(host.TakeInstance(0));
}

void TestDeskHost::startCoversTheScreen()
{
    CDesktopFixture fixture;
    MakeDesktop(fixture);
    CDeskHostApp host(HostPaths(fixture));
    QVERIFY(host.TakeInstance(0));
    host.Start(false);
    CDeskHostView* view = host.View();
    QVERIFY(view != nullptr);
    QVERIFY(view->isWindow());
    QVERIFY(view->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(view->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    // The window must span the primary screen's virtual geometry, which covers the whole virtual
    // desktop and not just one screen.
    QCOMPARE(view->geometry(), QGuiApplication::primaryScreen()->virtualGeometry());
    // The page loads asynchronously, so the check is retried for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(view->IsShowingPage(), 20000);
    QCOMPARE(view->ShownPage(), fixture.DesktopPagePath());
    QVERIFY(view->isVisible());
}

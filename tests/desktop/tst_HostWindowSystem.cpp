/*
 * Checks ChooseHostWindowSystem, which chooses where the desktop host puts its windows from a
 * HostSession description. The rows expect LayerShell when the compositor offers layer-shell and
 * the plugin fits. Without layer-shell they expect X11 through XWayland, or X11 when the
 * compositor did not answer but DISPLAY exists, and None otherwise. An offscreen or vnc platform
 * is expected to be taken as given. Every choice must carry a reason, and saysWhyItCannotRun
 * checks that the reason names the cause.
 */
#include "deskhost/HostWindowSystem.h"

#include <QtTest>

Q_DECLARE_METATYPE(EHostWindowSystem)

// Where the desktop host puts its windows, from what the session offers.
class TestHostWindowSystem : public QObject
{
    Q_OBJECT
private slots:
    void choosesByTheSession_data();
    void choosesByTheSession();
    void saysWhyItCannotRun();
};

namespace {

// A Wayland session whose compositor answered.
HostSession Wayland(bool layerShell, bool pluginFits, bool xwayland)
{
    HostSession session;
    session.waylandDisplay = true;
    session.x11Display = xwayland;
    session.compositorAnswered = true;
    session.layerShell = layerShell;
    session.pluginFits = pluginFits;
    if (!pluginFits)
        session.pluginProblem = QStringLiteral("built for Qt 6.4.1");
    return session;
}

HostSession X11()
{
    HostSession session;
    session.x11Display = true;
    return session;
}

} // namespace

void TestHostWindowSystem::choosesByTheSession_data()
{
    QTest::addColumn<HostSession>("session");
    QTest::addColumn<EHostWindowSystem>("expected");

    QTest::newRow("X11 session") << X11() << EHostWindowSystem::X11;
    QTest::newRow("sway") << Wayland(true, true, true) << EHostWindowSystem::LayerShell;
    QTest::newRow("sway without XWayland")
        << Wayland(true, true, false) << EHostWindowSystem::LayerShell;
    // sway's XWayland would make the desktop a tiled window with the focus.
    QTest::newRow("sway, plugin for another Qt")
        << Wayland(true, false, true) << EHostWindowSystem::None;
    QTest::newRow("GNOME") << Wayland(false, true, true) << EHostWindowSystem::X11;
    QTest::newRow("GNOME, plugin for another Qt")
        << Wayland(false, false, true) << EHostWindowSystem::X11;
    QTest::newRow("GNOME without XWayland")
        << Wayland(false, true, false) << EHostWindowSystem::None;
    // The << operator stores a copy in the row, so changing gone afterwards leaves the earlier row
    // as it was.
    HostSession gone = Wayland(false, true, true);
    gone.compositorAnswered = false;
    gone.compositorProblem = QStringLiteral("No Wayland compositor answers at wayland-9");
    QTest::newRow("compositor gone, X11 there") << gone << EHostWindowSystem::X11;
    gone.x11Display = false;
    // No answering compositor and no X11 display leaves nothing to run on.
    QTest::newRow("compositor gone, nothing else") << gone << EHostWindowSystem::None;
    QTest::newRow("no display") << HostSession() << EHostWindowSystem::None;

    HostSession given = Wayland(true, true, true);
    given.platform = QStringLiteral("wayland");
    QTest::newRow("session-wide wayland") << given << EHostWindowSystem::LayerShell;
    given.platform = QStringLiteral("xcb");
    // A session-wide xcb platform does not pull the host off layer-shell under sway.
    QTest::newRow("session-wide xcb under sway") << given << EHostWindowSystem::LayerShell;
    given = Wayland(false, true, true);
    given.platform = QStringLiteral("wayland-egl");
    QTest::newRow("session-wide wayland-egl under GNOME") << given << EHostWindowSystem::X11;
    given = X11();
    given.platform = QStringLiteral("offscreen");
    // Platforms that are neither Wayland nor xcb are used as they stand.
    QTest::newRow("offscreen") << given << EHostWindowSystem::AsGiven;
    given.platform = QStringLiteral("vnc:size=800x600");
    // Options after the colon do not stop vnc from being recognised.
    QTest::newRow("vnc with options") << given << EHostWindowSystem::AsGiven;
}

void TestHostWindowSystem::choosesByTheSession()
{
    QFETCH(HostSession, session);
    QFETCH(EHostWindowSystem, expected);
    const HostWindowSystemChoice choice = ChooseHostWindowSystem(session);
    QCOMPARE(choice.system, expected);
    // Every choice, including None, must say why.
    QVERIFY(!choice.why.isEmpty());
}

void TestHostWindowSystem::saysWhyItCannotRun()
{
    // The journal names the cause the user can act on.
    const HostWindowSystemChoice misfit = ChooseHostWindowSystem(Wayland(true, false, true));
    QVERIFY2(misfit.why.contains(QLatin1String("built for Qt 6.4.1")), qPrintable(misfit.why));
    const HostWindowSystemChoice noXWayland = ChooseHostWindowSystem(Wayland(false, true, false));
    // Without layer-shell or XWayland, the reason must name both what is missing and DISPLAY.
    QVERIFY2(noXWayland.why.contains(QLatin1String("no layer-shell")) &&
                 noXWayland.why.contains(QLatin1String("DISPLAY")),
             qPrintable(noXWayland.why));
    HostSession gone = Wayland(false, true, false);
    gone.compositorAnswered = false;
    gone.compositorProblem = QStringLiteral("No Wayland compositor answers at wayland-9");
    const HostWindowSystemChoice unreachable = ChooseHostWindowSystem(gone);
    // When the compositor did not answer, its own complaint is passed on verbatim.
    QVERIFY2(unreachable.why.contains(gone.compositorProblem), qPrintable(unreachable.why));
}

QTEST_GUILESS_MAIN(TestHostWindowSystem)
#include "tst_HostWindowSystem.moc"

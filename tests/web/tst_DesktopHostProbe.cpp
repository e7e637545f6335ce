/*
 * Checks that CDesktopHostProbe::HasActiveDesktop answers no, and writes the expected reason, when
 * DISPLAY and WAYLAND_DISPLAY point at no session. init records both variables and cleanup puts
 * them back or unsets them, so no data row's settings reach the next test or the rest of the run.
 * Each row sets the two variables, runs the probe and compares the reason it wrote.
 */
#include "tests/web/tst_DesktopHostProbe.h"

#include "platform/web/CDesktopHostProbe.h"

#include <QFileInfo>
#include <QtTest>

void TestDesktopHostProbe::init()
{
    // Whether a variable was set is kept apart from its value, since set-but-empty and unset
    // differ and cleanup must restore whichever it was.
    m_bHadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    m_strDisplay = qgetenv("DISPLAY");
    m_bHadWaylandDisplay = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    m_strWaylandDisplay = qgetenv("WAYLAND_DISPLAY");
}

void TestDesktopHostProbe::cleanup()
{
    if (m_bHadDisplay)
        qputenv("DISPLAY", m_strDisplay);
    else
        qunsetenv("DISPLAY");
    if (m_bHadWaylandDisplay)
        qputenv("WAYLAND_DISPLAY", m_strWaylandDisplay);
    else
        qunsetenv("WAYLAND_DISPLAY");
}

void TestDesktopHostProbe::noDisplayGivesTheReason_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QString>("reason");
    const QString notSet = QStringLiteral("No graphical desktop session: DISPLAY is not set");
    QTest::newRow("not set") << QByteArray() << QByteArray() << notSet;
    QTest::newRow("no server") << QByteArray(":97") << QByteArray()
                               << "The X11 display :97 cannot be reached";
    // A Wayland display that no compositor answers on is no session either,
    // and the reason stays the X server's.
    QTest::newRow("no compositor") << QByteArray() << QByteArray("glimmerbox-none-97") << notSet;
}

void TestDesktopHostProbe::noDisplayGivesTheReason()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QString, reason);
    // The ":97" row only holds while no X server listens on that socket; if one does, the probe
    // could reach it, so the row is skipped rather than failed.
    if (!display.isEmpty() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X97")))
        QSKIP("An X server listens on display :97 here");
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    if (waylandDisplay.isEmpty())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
    CDesktopHostProbe probe;
    // Preset so the comparison also shows that the probe wrote a reason at all.
    QString error = QStringLiteral("untouched");
    QVERIFY(!probe.HasActiveDesktop(&error));
    QCOMPARE(error, reason);
    // A caller that does not ask for the reason still gets the answer.
    QVERIFY(!probe.HasActiveDesktop());
}

/*
 * Checks WizardUsesLayerShell over a table of sessions. Layer shell is chosen only when a Wayland
 * display exists, layer-shell is offered, and the plugin fits this Qt. The platform must also be
 * unnamed, wayland or wayland-egl. An xcb or offscreen platform turns it off even when everything
 * else holds.
 */
#include "wizard/app/WizardWindowSystem.h"

#include <QtTest>

// Where the wizard's windows go: a Wayland window with the layer-shell
// plugin only where the frame can be placed that way.
class TestWizardWindowSystem : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void TestWizardWindowSystem::choice_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("layerShell");
    QTest::addColumn<bool>("pluginFits");
    QTest::addColumn<bool>("expected");
    QTest::newRow("sway") << QString() << true << true << true << true;
    QTest::newRow("sway, Wayland named")
        << QStringLiteral("wayland") << true << true << true << true;
    QTest::newRow("sway, Wayland with options")
        << QStringLiteral("wayland-egl") << true << true << true << true;
    QTest::newRow("sway, X11 named") << QStringLiteral("xcb") << true << true << true << false;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true << true << true << false;
    QTest::newRow("no layer-shell (GNOME)") << QString() << true << false << false << false;
    QTest::newRow("plugin for another Qt") << QString() << true << true << false << false;
    QTest::newRow("X11 session") << QString() << false << false << false << false;
}

void TestWizardWindowSystem::choice()
{
    QFETCH(QString, platform);
    QFETCH(bool, wayland);
    QFETCH(bool, layerShell);
    QFETCH(bool, pluginFits);
    QFETCH(bool, expected);
    // Each field comes from the row, so one row describes the whole session.
    WizardSession session;
    session.platform = platform;
    session.waylandDisplay = wayland;
    session.layerShell = layerShell;
    session.pluginFits = pluginFits;
    QCOMPARE(WizardUsesLayerShell(session), expected);
}

// QTEST_APPLESS_MAIN makes no application object, since the choice reads only the session's
// fields.
QTEST_APPLESS_MAIN(TestWizardWindowSystem)
#include "tst_wizardwindowsystem.moc"

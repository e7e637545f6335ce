/*
 * Checks the two checks made before Qt starts. ProbeLayerShell connects to a compositor socket and
 * reports whether zwlr_layer_shell_v1 is advertised. LayerShellPluginFits tells whether a plugin
 * file was built for this Qt, with a reason when it was not. initTestCase points XDG_RUNTIME_DIR
 * at a temporary folder. Each probe row then starts a CFakeCompositor there, which serves a
 * libwayland-server display on its own thread until it is destroyed at the end of the row.
 */
#include "platform/layershell/LayerShellProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>
#include <wayland-server.h>

// What the desktop host asks before Qt starts: whether the compositor has
// layer-shell, and whether its plugin fits this Qt.
class TestLayerShellProbe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void asksTheCompositor_data();
    void asksTheCompositor();
    void failsWithoutACompositor();
    void checksThePluginsQt_data();
    void checksThePluginsQt();

private:
    // Lives for the whole test case, so the sockets' folder outlasts every compositor.
    QTemporaryDir m_runtime;
};

namespace {

// Only the name counts in the registry; the probe binds nothing.
const wl_interface kLayerShell = {"zwlr_layer_shell_v1", 4, 0, nullptr, 0, nullptr};
// A zero method and event count is enough, since no client ever calls these.
const wl_interface kCompositor = {"wl_compositor", 4, 0, nullptr, 0, nullptr};

// Bind callback that creates no resource; the probe only reads the registry.
void BindNothing(wl_client*, void*, uint32_t, uint32_t) {}

// A compositor that lists `interfaces` and nothing else, served on a thread
// of its own for as long as it lives.
class CFakeCompositor
{
public:
    explicit CFakeCompositor(const std::vector<const wl_interface*>& interfaces)
        : m_pDisplay(wl_display_create())
    {
        // wl_display_add_socket_auto picks a free wayland-N name under XDG_RUNTIME_DIR and returns
        // null on failure. fromLatin1 then gives an empty string, which asksTheCompositor rejects.
        m_strSocket = QString::fromLatin1(wl_display_add_socket_auto(m_pDisplay));
        for (const wl_interface* interface : interfaces)
            wl_global_create(m_pDisplay, interface, interface->version, nullptr, &BindNothing);
        // The event loop runs until wl_display_terminate; the lambda uses m_pDisplay, which is
        // already set.
        m_thread = std::thread([this] { wl_display_run(m_pDisplay); });
    }
    ~CFakeCompositor()
    {
        // Stop the loop, wait for the thread, then destroy the display. Destroying first would
        // pull the display out from under the running loop.
        wl_display_terminate(m_pDisplay);
        m_thread.join();
        wl_display_destroy(m_pDisplay);
    }
    QString Socket() const { return m_strSocket; }

private:
    wl_display* m_pDisplay;
    QString m_strSocket;
    std::thread m_thread;
};

} // namespace

void TestLayerShellProbe::initTestCase()
{
    // The compositors' sockets go to a runtime folder of the test's own.
    QVERIFY(m_runtime.isValid());
    // Set before any compositor exists, since both the server and the probe resolve socket names
    // against this folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

void TestLayerShellProbe::asksTheCompositor_data()
{
    QTest::addColumn<bool>("layerShell");
    QTest::newRow("wlroots compositor") << true;
    QTest::newRow("GNOME") << false;
}

void TestLayerShellProbe::asksTheCompositor()
{
    QFETCH(bool, layerShell);
    std::vector<const wl_interface*> interfaces = {&kCompositor};
    if (layerShell)
        interfaces.push_back(&kLayerShell);
    CFakeCompositor compositor(interfaces);
    QVERIFY(!compositor.Socket().isEmpty());
    // Starts at the opposite of the expected answer, so the comparison shows the probe really
    // wrote it.
    bool offered = !layerShell;
    QString error;
    QVERIFY2(ProbeLayerShell(compositor.Socket(), &offered, &error), qPrintable(error));
    QCOMPARE(offered, layerShell);
}

void TestLayerShellProbe::failsWithoutACompositor()
{
    bool offered = false;
    QString error;
    // A socket name nobody listens on must fail, and the error must name the socket.
    QVERIFY(!ProbeLayerShell(QStringLiteral("wayland-nobody-here"), &offered, &error));
    QVERIFY2(error.contains(QLatin1String("wayland-nobody-here")), qPrintable(error));
}

void TestLayerShellProbe::checksThePluginsQt_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("reason");

    QTest::newRow("built for another Qt")
        << QStringLiteral(GB_OTHER_QT_PLUGIN) << false << QStringLiteral("built for Qt 6.4.1");
    QTest::newRow("missing") << m_runtime.filePath(QStringLiteral("nothing.so")) << false
                             << QStringLiteral("no such file");
    QTest::newRow("not a plugin") << QStringLiteral(GB_NOT_A_PLUGIN) << false
                                  << QStringLiteral("not a Qt plugin");
#ifdef GB_LAYER_SHELL_PLUGIN
    // This row exists only when GB_LAYER_SHELL_PLUGIN is defined.
    QTest::newRow("the host's own") << QStringLiteral(GB_LAYER_SHELL_PLUGIN) << true << QString();
#endif
}

void TestLayerShellProbe::checksThePluginsQt()
{
    QFETCH(QString, plugin);
    QFETCH(bool, fits);
    QFETCH(QString, reason);
    QString error;
    QCOMPARE(LayerShellPluginFits(plugin, &error), fits);
    // For a plugin that fits, the reason is empty, and contains() of an empty string is always
    // true.
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestLayerShellProbe)
#include "tst_LayerShellProbe.moc"

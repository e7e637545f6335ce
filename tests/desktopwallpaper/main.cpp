#include "tests/desktopwallpaper/tst_DesktopProgram.h"
#include "tests/desktopwallpaper/tst_GSettingsWallpaper.h"
#include "tests/desktopwallpaper/tst_PcmanfmWallpaper.h"
#include "tests/desktopwallpaper/tst_PlasmaWallpaper.h"
#include "tests/desktopwallpaper/tst_WallpaperKeeper.h"
#include "tests/desktopwallpaper/tst_XfconfWallpaper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

// Runs every test class; "tst_desktopwallpaper TestXfconfWallpaper [options]"
// runs one. CTest runs each on its own private session bus (dbus-run-session),
// and each process gets a config folder of its own for GSettings' key file and
// for the xfconfd the bus starts, so that the desktops' settings of the
// machine stay untouched.
int main(int argc, char** argv)
{
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    // Before anything asks GLib: it reads both once.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    QGuiApplication app(argc, argv);
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> environment{{QStringLiteral("XDG_CONFIG_HOME"), config.path()}};
    update.setArguments({QVariant::fromValue(environment)});
    QDBusConnection::sessionBus().call(update);

    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(new TestDesktopProgram);
    tests.emplace_back(new TestWallpaperKeeper);
    tests.emplace_back(new TestXfconfWallpaper);
    tests.emplace_back(new TestGSettingsWallpaper);
    tests.emplace_back(new TestPlasmaWallpaper);
    tests.emplace_back(new TestPcmanfmWallpaper);

    QStringList arguments = QCoreApplication::arguments();
    QString only;
    if (arguments.size() > 1 && arguments.at(1).startsWith(QLatin1String("Test")))
        only = arguments.takeAt(1);
    int status = 0;
    bool ran = false;
    for (const auto& test : tests) {
        if (!only.isEmpty() && only != QLatin1String(test->metaObject()->className()))
            continue;
        ran = true;
        status |= QTest::qExec(test.get(), arguments);
    }
    return ran ? status : 1;
}

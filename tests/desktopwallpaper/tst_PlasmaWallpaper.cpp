/*
 * Checks CPlasmaWallpaper against a CFakePlasmaShell on the session bus, which runs the scripts it
 * is sent and keeps a plugin and config values for each desktop. Each test builds the shell with
 * its desktop count and registers it before any wallpaper call. Apply is checked on every desktop
 * for a colour alone and for a picture. Read followed by Write must put back each desktop's own
 * plugin and value. With no shell registered, both Apply and Read fail.
 */
#include "tests/desktopwallpaper/tst_PlasmaWallpaper.h"

#include "platform/desktopwallpaper/CPlasmaWallpaper.h"
#include "tests/desktopwallpaper/CFakePlasmaShell.h"

#include <QtTest>

namespace {
// Config keys are the group prefix followed by the key name, such as kColorGroup + "Color".
const QString kColorGroup = QStringLiteral("Wallpaper/org.kde.color/General/");
const QString kImageGroup = QStringLiteral("Wallpaper/org.kde.image/General/");
} // namespace

void TestPlasmaWallpaper::applySetsEveryDesktop_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("solid colour") << QString() << "org.kde.color";
    QTest::newRow("tiled picture") << "/home/ann/tile.png"
                                   << "org.kde.image";
}

void TestPlasmaWallpaper::applySetsEveryDesktop()
{
    QFETCH(QString, picture);
    QFETCH(QString, plugin);
    // Three desktops, so a script that changed only the first one would fail the loop below.
    CFakePlasmaShell shell(3);
    QVERIFY(shell.Register());
    CPlasmaWallpaper wallpaper(QDBusConnection::sessionBus());
    QString error;
    QVERIFY2(wallpaper.Apply({QColor(0, 128, 0), picture}, &error), qPrintable(error));
    // All desktops are changed by one script, not one script per desktop.
    QCOMPARE(shell.scripts.size(), 1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shell.Plugin(i), plugin);
        if (picture.isEmpty()) {
            // The colour is stored as decimal "r,g,b": QColor(0, 128, 0) gives "0,128,0".
            QCOMPARE(shell.Config(i, kColorGroup + QStringLiteral("Color")),
                     QStringLiteral("0,128,0"));
        } else {
            QCOMPARE(shell.Config(i, kImageGroup + QStringLiteral("Image")),
                     QStringLiteral("file:///home/ann/tile.png"));
            QCOMPARE(shell.Config(i, kImageGroup + QStringLiteral("FillMode")),
                     QStringLiteral("3"));
            QCOMPARE(shell.Config(i, kImageGroup + QStringLiteral("Color")),
                     QStringLiteral("0,128,0"));
        }
    }
}

void TestPlasmaWallpaper::writePutsBackEachDesktop()
{
    CFakePlasmaShell shell(2);
    // Desktop 0 shows a picture and desktop 1 a colour, so Write has to restore each desktop's own
    // plugin and value rather than one value for all.
    shell.SetDesktop(0, QStringLiteral("org.kde.image"), kImageGroup + QStringLiteral("Image"),
                     QStringLiteral("file:///usr/share/wallpapers/Next.png"));
    shell.SetDesktop(1, QStringLiteral("org.kde.color"), kColorGroup + QStringLiteral("Color"),
                     QStringLiteral("10,20,30"));
    QVERIFY(shell.Register());
    CPlasmaWallpaper wallpaper(QDBusConnection::sessionBus());
    QJsonObject before;
    QString error;
    QVERIFY2(wallpaper.Read(before, &error), qPrintable(error));
    QVERIFY(wallpaper.Apply({QColor(Qt::red), QString()}, &error));
    // Confirms that Apply really switched desktop 0, so the checks after Write show Write's
    // effect.
    QCOMPARE(shell.Plugin(0), QStringLiteral("org.kde.color"));
    QVERIFY2(wallpaper.Write(before, &error), qPrintable(error));
    QCOMPARE(shell.Plugin(0), QStringLiteral("org.kde.image"));
    QCOMPARE(shell.Config(0, kImageGroup + QStringLiteral("Image")),
             QStringLiteral("file:///usr/share/wallpapers/Next.png"));
    QCOMPARE(shell.Plugin(1), QStringLiteral("org.kde.color"));
    QCOMPARE(shell.Config(1, kColorGroup + QStringLiteral("Color")), QStringLiteral("10,20,30"));
}

// No fake shell is registered here, so nothing answers the script call.
void TestPlasmaWallpaper::noShellIsAFailure()
{
    CPlasmaWallpaper wallpaper(QDBusConnection::sessionBus());
    QString error;
    QVERIFY(!wallpaper.Apply({QColor(Qt::red), QString()}, &error));
    QVERIFY(error.startsWith(QStringLiteral("Plasma's desktop script")));
    QJsonObject value;
    // Read fails for the same reason.
    QVERIFY(!wallpaper.Read(value, &error));
}

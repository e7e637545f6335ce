/*
 * Checks CXfconfWallpaper against a real xfconfd through xfconf-query on the xfce4-desktop
 * channel. init wipes /backdrop and seeds three backdrops (two workspaces on one monitor, one on
 * another), each with last-image and image-style. The tests check that Apply writes colour and
 * image properties on every backdrop that exists, that a channel with no backdrops falls back to
 * the monitors given to the constructor, and that Write restores what Read returned, including
 * removing properties that were absent before. The whole class is skipped when xfconf-query is not
 * on PATH.
 */
#include "tests/desktopwallpaper/tst_XfconfWallpaper.h"

#include "platform/desktopwallpaper/CXfconfWallpaper.h"
#include "tests/desktopwallpaper/BackendCheck.h"

#include <QStandardPaths>
#include <QtTest>

namespace {
const QString kChannel = QStringLiteral("xfce4-desktop");
// Two monitors, with two workspaces on one, so Apply must visit each existing backdrop, not one
// per monitor or workspace.
const QStringList kBackdrops = {
    QStringLiteral("/backdrop/screen0/monitorVGA-1/workspace0/"),
    QStringLiteral("/backdrop/screen0/monitorVGA-1/workspace1/"),
    QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/"),
};

// Prints the property's value; the tests treat a null result as a property that does not exist.
QString Query(const QString& property)
{
    return RunTool(QStringLiteral("xfconf-query"),
                   {QStringLiteral("-c"), kChannel, QStringLiteral("-p"), property});
}

// -n creates the property if needed, -t gives its type and -s its value; a non-null RunTool result
// counts as success.
bool Seed(const QString& property, const QString& type, const QString& value)
{
    return !RunTool(QStringLiteral("xfconf-query"),
                    {QStringLiteral("-c"), kChannel, QStringLiteral("-p"), property,
                     QStringLiteral("-n"), QStringLiteral("-t"), type, QStringLiteral("-s"), value})
                .isNull();
}

// xfconf-query prints an array as a heading and one item a line.
QStringList Items(const QString& printed)
{
    // Empty lines are dropped, then the first line, which is the heading, is removed.
    QStringList lines = printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}
} // namespace

void TestXfconfWallpaper::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xfconf-query")).isEmpty())
        QSKIP("xfconf is not installed");
}

void TestXfconfWallpaper::init()
{
    // -r -R removes /backdrop and everything under it, so each test starts from exactly the seeded
    // backdrops.
    RunTool(QStringLiteral("xfconf-query"),
            {QStringLiteral("-c"), kChannel, QStringLiteral("-p"), QStringLiteral("/backdrop"),
             QStringLiteral("-r"), QStringLiteral("-R")});
    for (const QString& backdrop : kBackdrops) {
        QVERIFY(Seed(backdrop + QStringLiteral("last-image"), QStringLiteral("string"),
                     QStringLiteral("/usr/share/backgrounds/old.png")));
        // A starting image-style that Apply must replace and Write must restore.
        QVERIFY(Seed(backdrop + QStringLiteral("image-style"), QStringLiteral("int"),
                     QStringLiteral("5")));
    }
}

void TestXfconfWallpaper::applySetsEveryBackdrop_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("imageStyle");
    QTest::addColumn<QString>("lastImage");
    // A colour alone sets image-style 0 and leaves last-image as it was.
    QTest::newRow("solid colour: no image, the old one kept for the user")
        << QString() << "0"
        << "/usr/share/backgrounds/old.png";
    // The path contains a space and must reach last-image unchanged.
    QTest::newRow("tiled picture") << "/home/ann/tile one.bmp"
                                   << "2"
                                   << "/home/ann/tile one.bmp";
}

void TestXfconfWallpaper::applySetsEveryBackdrop()
{
    QFETCH(QString, picture);
    QFETCH(QString, imageStyle);
    QFETCH(QString, lastImage);
    // The monitor named here has no backdrop; because backdrops already exist, it must not be
    // used.
    CXfconfWallpaper wallpaper({QStringLiteral("Unused-1")}, QDBusConnection::sessionBus());
    QString error;
    QVERIFY2(wallpaper.Apply({QColor(0, 128, 255), picture}, &error), qPrintable(error));
    for (const QString& backdrop : kBackdrops) {
        QCOMPARE(Query(backdrop + QStringLiteral("color-style")), QStringLiteral("0"));
        QCOMPARE(Query(backdrop + QStringLiteral("image-style")), imageStyle);
        QCOMPARE(Query(backdrop + QStringLiteral("last-image")), lastImage);
        // rgba1 is an array of four doubles: QColor(0, 128, 255) gives 0, 128/255 (about 0.50196),
        // 1, and alpha 1.
        const QStringList rgba = Items(Query(backdrop + QStringLiteral("rgba1")));
        QCOMPARE(rgba.size(), 4);
        QCOMPARE(rgba.at(0).toDouble(), 0.0);
        // 128/255 has no exact decimal form, so it is compared within 1e-4.
        QVERIFY(qAbs(rgba.at(1).toDouble() - 128.0 / 255) < 1e-4);
        QCOMPARE(rgba.at(2).toDouble(), 1.0);
        QCOMPARE(rgba.at(3).toDouble(), 1.0);
    }
    // Only the backdrops that are there, not the monitors the screen lists.
    QVERIFY(
        Query(QStringLiteral("/backdrop/screen0/monitorUnused-1/workspace0/color-style")).isNull());
}

void TestXfconfWallpaper::newChannelUsesTheMonitors()
{
    // Removes every backdrop, so the channel has none for Apply to find.
    RunTool(QStringLiteral("xfconf-query"),
            {QStringLiteral("-c"), kChannel, QStringLiteral("-p"), QStringLiteral("/backdrop"),
             QStringLiteral("-r"), QStringLiteral("-R")});
    // With no backdrops, one is created for each monitor under monitor<name>/workspace0.
    CXfconfWallpaper wallpaper({QStringLiteral("eDP-1"), QStringLiteral("DP-2")},
                               QDBusConnection::sessionBus());
    QString error;
    QVERIFY2(wallpaper.Apply({QColor(Qt::red), QString()}, &error), qPrintable(error));
    for (const QString& monitor : {QStringLiteral("eDP-1"), QStringLiteral("DP-2")})
        QCOMPARE(
            Query(
                QStringLiteral("/backdrop/screen0/monitor%1/workspace0/image-style").arg(monitor)),
            QStringLiteral("0"));
}

void TestXfconfWallpaper::writePutsBackWhatReadGave()
{
    // The monitor list is empty because the seeded backdrops are what Apply changes.
    CXfconfWallpaper wallpaper({}, QDBusConnection::sessionBus());
    QJsonObject before;
    QString error;
    QVERIFY2(wallpaper.Read(before, &error), qPrintable(error));
    // A picture changes last-image and image-style and adds rgba1 and color-style, all of which
    // Write must undo.
    QVERIFY2(wallpaper.Apply({QColor(Qt::green), QStringLiteral("/tmp/t.png")}, &error),
             qPrintable(error));
    QVERIFY2(wallpaper.Write(before, &error), qPrintable(error));
    for (const QString& backdrop : kBackdrops) {
        QCOMPARE(Query(backdrop + QStringLiteral("image-style")), QStringLiteral("5"));
        QCOMPARE(Query(backdrop + QStringLiteral("last-image")),
                 QStringLiteral("/usr/share/backgrounds/old.png"));
        // Absent before our change, absent again after.
        QVERIFY(Query(backdrop + QStringLiteral("rgba1")).isNull());
        QVERIFY(Query(backdrop + QStringLiteral("color-style")).isNull());
    }
    QJsonObject after;
    QVERIFY(wallpaper.Read(after, &error));
    // Reading again after Write gives the same object as the first Read.
    QCOMPARE(after, before);
}

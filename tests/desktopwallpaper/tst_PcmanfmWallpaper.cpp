/*
 * Tests CPcmanfmWallpaper, mostly against a fake pcmanfm. The fake is a shell script placed first
 * on PATH: it appends each argument on a line of its own, then an end marker, to a calls file,
 * prints a message, and exits with a chosen status. Calls splits that file back into one list per
 * run. init gives each test function a fresh temporary folder and saves PATH, and cleanup restores
 * it. Other tests read profile files from config folders, derive the profile from command lines
 * and check the reasons for failure. realDesktopKeepsTheChange runs real Xvfb, openbox and pcmanfm
 * under a private home.
 */
#include "tests/desktopwallpaper/tst_PcmanfmWallpaper.h"

#include "platform/desktopwallpaper/CPcmanfmWallpaper.h"
#include "platform/desktopwallpaper/PcmanfmProfile.h"
#include "tests/desktopwallpaper/BackendCheck.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {
const QString kMode = QStringLiteral("wallpaper_mode");
const QString kWallpaper = QStringLiteral("wallpaper");
// Written after each call of the fake, so Calls can tell one call from the next.
const QString kCallEnd = QStringLiteral("--end-of-call--");

// Builds the object that Read fills and Write takes: the mode and the picture, either of which may
// be null.
QJsonObject Saved(const QJsonValue& mode, const QJsonValue& wallpaper)
{
    return QJsonObject{{kMode, mode}, {kWallpaper, wallpaper}};
}

// Sets environment variables for one test and puts back what was there.
class CEnvironment
{
public:
    ~CEnvironment()
    {
        // A null saved value stands for a variable that was unset, and it is unset again; every
        // other variable gets its old bytes back.
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    void Set(const char* name, const QString& value)
    {
        // Only the first Set of a name records it, so later Sets still restore the value from
        // before the test.
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, QFile::encodeName(value));
    }

private:
    QMap<QByteArray, QByteArray> m_saved;
};

// A program of the real check, ended when the check ends however it ends.
class CRunning
{
public:
    ~CRunning()
    {
        // terminate asks the program to end, and after ten seconds it is killed and waited for.
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool Start(const QString& program, const QStringList& arguments)
    {
        // Only standard error is forwarded; standard output stays readable, which the display
        // number from Xvfb's -displayfd needs.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        return process.waitForStarted();
    }

    QProcess process;
};

// pcmanfm's desktop-items-0.conf as pcmanfm itself reads it.
QJsonObject ReadBack(const QString& configFolder, const QString& pictureFolder)
{
    QJsonObject value;
    // The profile is fixed to "default", and whether Read succeeded is ignored; callers compare
    // only the object.
    CPcmanfmWallpaper(QStringLiteral("default"), {configFolder}, pictureFolder).Read(value);
    return value;
}
} // namespace

void TestPcmanfmWallpaper::init()
{
    // A new folder for each test function, so calls files, config and pictures never carry over.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Saved here and restored in cleanup, since InstallFakePcmanfm and failures overwrite PATH.
    m_savedPath = qgetenv("PATH");
}

void TestPcmanfmWallpaper::cleanup()
{
    qputenv("PATH", m_savedPath);
}

void TestPcmanfmWallpaper::InstallFakePcmanfm(int status, const QString& message)
{
    // The script goes into a bin folder of the test's own, put ahead of the saved PATH.
    const QString bin = m_folder->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/pcmanfm"));
    // In the script below, %1 is the calls file, %2 the end marker, %3 the message printed on
    // standard output and %4 the exit status. The first three sit inside single quotes.
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each argument on a line of its own: one with a space in it stays one.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done "
                                ">>'%1'\n"
                                "echo '%2' >>'%1'\n"
                                "echo '%3'\n"
                                "exit %4\n")
                     .arg(m_folder->filePath(QStringLiteral("calls")), kCallEnd, message)
                     .arg(status)
                     .toUtf8());
    script.close();
    // Owner-only permissions, including execute, so the shell can run it through PATH.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_savedPath);
}

QList<QStringList> TestPcmanfmWallpaper::Calls() const
{
    QFile file(m_folder->filePath(QStringLiteral("calls")));
    QList<QStringList> calls;
    // No calls file means the fake never ran, so the result is an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    QStringList call;
    // Empty lines are dropped, and each end marker closes one call: lines a, b, marker, c, marker
    // give [[a, b], [c]].
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line == kCallEnd) {
            calls.append(call);
            call.clear();
        } else if (!line.isEmpty()) {
            call.append(line);
        }
    }
    return calls;
}

QString TestPcmanfmWallpaper::ConfigFolder(int index) const
{
    return m_folder->filePath(QStringLiteral("config%1").arg(index));
}

QString TestPcmanfmWallpaper::PictureFolder() const
{
    return m_folder->filePath(QStringLiteral("pictures"));
}

void TestPcmanfmWallpaper::applyArguments_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("arguments"); // %1: the folder of the colours' pictures
    QTest::newRow("solid colour: its picture, stretched")
        << QString()
        << QStringList{"--set-wallpaper=%1/Colour-1280ef.png", "--wallpaper-mode=stretch"};
    // The semicolon, space and $( ) arrive unsplit and unexpanded, as a single argument.
    QTest::newRow("tiled picture: one argument however it is spelt")
        << "/home/ann/my tile; $(rm).png"
        << QStringList{"--set-wallpaper=/home/ann/my tile; $(rm).png", "--wallpaper-mode=tile"};
}

void TestPcmanfmWallpaper::applyArguments()
{
    QFETCH(QString, picture);
    QFETCH(QStringList, arguments);
    InstallFakePcmanfm();
    CPcmanfmWallpaper wallpaper(QStringLiteral("default"), {ConfigFolder(0)}, PictureFolder());
    QString error;
    QVERIFY2(wallpaper.Apply({QColor(0x12, 0x80, 0xef), picture}, &error), qPrintable(error));
    // Only the solid-colour row holds %1; it becomes the real picture folder.
    arguments.replaceInStrings(QStringLiteral("%1"), PictureFolder());
    QCOMPARE(Calls(), QList<QStringList>{arguments});
    if (picture.isEmpty()) {
        const QImage colour(PictureFolder() + QStringLiteral("/Colour-1280ef.png"));
        QVERIFY(!colour.isNull());
        // The last pixel is compared, so the picture must carry the colour out to its far corner.
        QCOMPARE(colour.pixelColor(colour.width() - 1, colour.height() - 1),
                 QColor(0x12, 0x80, 0xef));
    } else {
        // A picture of the user's own means no colour picture is made, not even the folder.
        QVERIFY(!QDir(PictureFolder()).exists());
    }
}

void TestPcmanfmWallpaper::writePutsBackTheSavedMode_data()
{
    QTest::addColumn<QJsonObject>("saved");
    QTest::addColumn<QStringList>("arguments");
    const QString beach = QStringLiteral("/home/ann/beach.jpg");
    // We never change the colour, so the colour alone needs only its mode;
    // the picture pcmanfm keeps beside it stays as it was.
    QTest::newRow("colour alone") << Saved(QStringLiteral("color"), beach)
                                  << QStringList{"--wallpaper-mode=color"};
    QTest::newRow("nothing saved: pcmanfm's own colour")
        << Saved(QJsonValue::Null, QJsonValue::Null) << QStringList{"--wallpaper-mode=color"};
    // Each picture mode is written back as the saved picture followed by the mode.
    for (const char* mode : {"stretch", "fit", "crop", "center", "tile", "screen"})
        QTest::addRow("picture, %s", mode)
            << Saved(QLatin1String(mode), beach)
            << QStringList{"--set-wallpaper=" + beach, QStringLiteral("--wallpaper-mode=") + mode};
    // An empty picture is left out rather than passed as an empty --set-wallpaper=.
    QTest::newRow("picture mode without a picture: only the mode")
        << Saved(QStringLiteral("fit"), QString()) << QStringList{"--wallpaper-mode=fit"};
}

void TestPcmanfmWallpaper::writePutsBackTheSavedMode()
{
    QFETCH(QJsonObject, saved);
    QFETCH(QStringList, arguments);
    InstallFakePcmanfm();
    CPcmanfmWallpaper wallpaper(QStringLiteral("default"), {ConfigFolder(0)}, PictureFolder());
    QString error;
    QVERIFY2(wallpaper.Write(saved, &error), qPrintable(error));
    QCOMPARE(Calls(), QList<QStringList>{arguments});
}

void TestPcmanfmWallpaper::readFindsTheProfilesFile_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("fixtureIn"); // which config folder holds it; -1: none
    QTest::addColumn<QJsonObject>("value");
    const QJsonObject fixture =
        Saved(QStringLiteral("crop"), QStringLiteral("/usr/share/lxde/wallpapers/lxde blue.jpg"));
    // The fixture has mode crop and a picture path with a space in it, and it is found in either
    // config folder.
    QTest::newRow("the user's own") << "LXDE" << 0 << fixture;
    QTest::newRow("the system's, when the user has none") << "LXDE" << 1 << fixture;
    // The fixture sits under LXDE, so profile "default" finds no file and reads as nulls.
    QTest::newRow("another profile's is not ours")
        << "default" << 0 << Saved(QJsonValue::Null, QJsonValue::Null);
    QTest::newRow("no file: pcmanfm's defaults")
        << "LXDE" << -1 << Saved(QJsonValue::Null, QJsonValue::Null);
}

void TestPcmanfmWallpaper::readFindsTheProfilesFile()
{
    QFETCH(QString, profile);
    QFETCH(int, fixtureIn);
    QFETCH(QJsonObject, value);
    if (fixtureIn >= 0) {
        // The file lives at <config>/pcmanfm/<profile>/desktop-items-0.conf.
        const QString folder = ConfigFolder(fixtureIn) + QStringLiteral("/pcmanfm/LXDE");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QFINDTESTDATA("data/pcmanfm/desktop-items-0.conf"),
                            folder + QStringLiteral("/desktop-items-0.conf")));
    }
    // Both folders are given, folder 0 first, so either placement of the fixture is searched.
    CPcmanfmWallpaper wallpaper(profile, {ConfigFolder(0), ConfigFolder(1)}, PictureFolder());
    QJsonObject read;
    QString error;
    QVERIFY2(wallpaper.Read(read, &error), qPrintable(error));
    QCOMPARE(read, value);
}

void TestPcmanfmWallpaper::failures_data()
{
    QTest::addColumn<QString>("step");     // "Apply", or "Read" of a broken file
    QTest::addColumn<int>("status");       // of the fake pcmanfm; -1: none on PATH
    QTest::addColumn<QString>("fileText"); // the profile's file; empty: a folder there
    QTest::addColumn<QString>("reason");   // a part of the reason given
    // With nothing on PATH, the reason names the command that could not run.
    QTest::newRow("pcmanfm is missing") << "Apply" << -1 << QString() << "pcmanfm --set-wallpaper=";
    QTest::newRow("pcmanfm refuses")
        << "Apply" << 3 << QString() << "ended with status 3: no desktop here";
    QTest::newRow("the profile's file is a folder")
        << "Read" << 0 << QString() << "default/desktop-items-0.conf";
    // Text without a group header must be refused, and the reason names the file.
    QTest::newRow("the profile's file is no key file") << "Read" << 0 << "wallpaper_mode=crop\n"
                                                       << "desktop-items-0.conf: ";
}

void TestPcmanfmWallpaper::failures()
{
    QFETCH(QString, step);
    QFETCH(int, status);
    QFETCH(QString, fileText);
    QFETCH(QString, reason);
    if (status >= 0)
        InstallFakePcmanfm(status, QStringLiteral("no desktop here"));
    else
        qputenv("PATH", QFile::encodeName(m_folder->filePath(QStringLiteral("empty"))));
    CPcmanfmWallpaper wallpaper(QStringLiteral("default"), {ConfigFolder(0)}, PictureFolder());
    QString error;
    if (step == QLatin1String("Apply")) {
        QVERIFY(!wallpaper.Apply({QColor(Qt::red), QString()}, &error));
    } else {
        const QString path =
            ConfigFolder(0) + QStringLiteral("/pcmanfm/default/desktop-items-0.conf");
        if (fileText.isEmpty()) {
            // A folder made at the file's own path makes the read fail.
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileText.toUtf8());
        }
        QJsonObject value;
        QVERIFY(!wallpaper.Read(value, &error));
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TestPcmanfmWallpaper::profileOfTheRunningDesktop_data()
{
    QTest::addColumn<QList<QStringList>>("commandLines");
    QTest::addColumn<QString>("profile");
    const QStringList shell{"/bin/bash"};
    // The shell's command line is passed over; the pcmanfm run with --desktop gives the profile.
    QTest::newRow("LXDE's session: --profile LXDE")
        << QList<QStringList>{shell, {"pcmanfm", "--desktop", "--profile", "LXDE"}} << "LXDE";
    QTest::newRow("--profile=") << QList<QStringList>{{"/usr/bin/pcmanfm", "--profile=work",
                                                       "--desktop"}}
                                << "work";
    QTest::newRow("-p") << QList<QStringList>{{"pcmanfm", "-p", "work", "--desktop"}} << "work";
    // The short option with its value joined on: profile work.
    QTest::newRow("-p joined") << QList<QStringList>{{"pcmanfm", "-pwork", "--desktop"}} << "work";
    QTest::newRow("no profile named: default")
        << QList<QStringList>{{"pcmanfm", "--desktop"}} << "default";
    // Only the --desktop run counts, so the file manager window's --profile=other is ignored.
    QTest::newRow("a file manager window is not the desktop")
        << QList<QStringList>{{"pcmanfm", "--profile=other", "/home/ann"},
                              {"pcmanfm", "--desktop", "--profile=LXDE"}}
        << "LXDE";
    // Only pcmanfm itself counts, so pcmanfm-qt's profile is ignored and the default is used.
    QTest::newRow("pcmanfm-qt is another program")
        << QList<QStringList>{{"pcmanfm-qt", "--desktop", "--profile=lxqt"}} << "default";
    QTest::newRow("no desktop running") << QList<QStringList>{shell} << "default";
}

void TestPcmanfmWallpaper::profileOfTheRunningDesktop()
{
    QFETCH(QList<QStringList>, commandLines);
    QFETCH(QString, profile);
    QCOMPARE(PcmanfmProfileOf(commandLines), profile);
}

void TestPcmanfmWallpaper::realDesktopKeepsTheChange()
{
    for (const char* tool : {"Xvfb", "openbox", "pcmanfm"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    // pcmanfm, its client and the finder share a home of the test's own,
    // where the client finds the desktop's single-instance socket.
    CEnvironment environment;
    // Each folder is owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = m_folder->filePath(QLatin1String(name));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        environment.Set(name, folder);
    }
    CRunning xvfb;
    // -displayfd 1 has Xvfb choose a free display and write its number to standard output; for
    // example, 5 becomes DISPLAY :5.
    QVERIFY(
        xvfb.Start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")}));
    // Waits up to 30 seconds for Xvfb to report its display number.
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.process.canReadLine(), 30000);
    environment.Set("DISPLAY",
                    QLatin1Char(':') + QString::fromLatin1(xvfb.process.readLine()).trimmed());
    CRunning openbox;
    QVERIFY(openbox.Start(QStringLiteral("openbox"), {}));
    CRunning desktop;
    QVERIFY(desktop.Start(QStringLiteral("pcmanfm"), {QStringLiteral("--desktop")}));
    // Waits up to a minute for the finder helper, run in this environment, to name pcmanfm as the
    // desktop program.
    QTRY_COMPARE_WITH_TIMEOUT(RunTool(QStringLiteral(GB_FIND_DESKTOP_PROGRAM), {}),
                              QStringLiteral("pcmanfm"), 60000);

    // pcmanfm reads and writes its config under the private XDG_CONFIG_HOME set above.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Started with no --profile: pcmanfm's "default".
    CPcmanfmWallpaper wallpaper(QStringLiteral("default"), {config}, PictureFolder());
    QJsonObject before;
    QString error;
    // The desktop's state before any change, handed to Write at the end.
    QVERIFY2(wallpaper.Read(before, &error), qPrintable(error));

    QVERIFY2(wallpaper.Apply({QColor(0x12, 0x80, 0xef), QString()}, &error), qPrintable(error));
    // pcmanfm writes the file itself, so the test polls until the stretched colour picture shows
    // up.
    QTRY_COMPARE_WITH_TIMEOUT(
        ReadBack(config, PictureFolder()),
        Saved(QStringLiteral("stretch"), PictureFolder() + QStringLiteral("/Colour-1280ef.png")),
        20000);

    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::green);
    const QString tilePath = m_folder->filePath(QStringLiteral("tile.png"));
    QVERIFY(tile.save(tilePath));
    // With a picture given, the black colour plays no part: the mode is tile and the picture is
    // the tile's path.
    QVERIFY2(wallpaper.Apply({QColor(Qt::black), tilePath}, &error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(ReadBack(config, PictureFolder()),
                              Saved(QStringLiteral("tile"), tilePath), 20000);

    // The desktop had nothing of its own: its colour again, our picture
    // left beside it.
    QVERIFY2(wallpaper.Write(before, &error), qPrintable(error));
    // Only the mode is compared, since Write leaves the tile as the picture.
    QTRY_COMPARE_WITH_TIMEOUT(ReadBack(config, PictureFolder()).value(kMode).toString(),
                              QStringLiteral("color"), 20000);
    // The changes must not have ended the running desktop.
    QVERIFY2(desktop.process.state() == QProcess::Running, "pcmanfm --desktop ended");
}

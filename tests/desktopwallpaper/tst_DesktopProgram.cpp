/*
 * Tests how the program that draws the desktop is told from a list of desktop windows and from a
 * desktop name, and checks that program names survive a round trip through their text form. When
 * xfdesktop and Xvfb are installed, it also runs the finder on a real X display through a shell
 * script. The window rows pass kOurPid as the caller's own process id. Windows of that process,
 * and windows of our host's class under another pid, count as no desktop program. A known program
 * outranks an unknown window, and a pid of 0 leaves the decision to the class.
 */
#include "tests/desktopwallpaper/tst_DesktopProgram.h"

#include "platform/desktopwallpaper/DesktopPrograms.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

Q_DECLARE_METATYPE(EDesktopProgram)

namespace {
// Passed as the caller's own pid, so windows carrying it are treated as our own.
constexpr qint64 kOurPid = 4242;

// Builds a window record from Latin-1 literals for the data rows.
CDesktopWindow Window(qint64 pid, const char* instance, const char* className)
{
    return CDesktopWindow{pid, QLatin1String(instance), QLatin1String(className)};
}
} // namespace

void TestDesktopProgram::desktopWindows_data()
{
    QTest::addColumn<QList<CDesktopWindow>>("windows");
    QTest::addColumn<EDesktopProgram>("program");

    QTest::newRow("bare window manager: no desktop window")
        << QList<CDesktopWindow>() << EDesktopProgram::None;
    QTest::newRow("only our own host, by process")
        << QList<CDesktopWindow>{Window(kOurPid, "deskhost", "DeskHost")} << EDesktopProgram::None;
    // The class alone marks our host here, since the pid differs from kOurPid.
    QTest::newRow("our host started as another process, by class")
        << QList<CDesktopWindow>{Window(77, "deskhost", "DeskHost")} << EDesktopProgram::None;
    // Even a known desktop class counts as nothing when it belongs to our own process.
    QTest::newRow("another window of our own process")
        << QList<CDesktopWindow>{Window(kOurPid, "xfdesktop", "Xfdesktop")}
        << EDesktopProgram::None;
    // Our host's window is ignored, and the other window decides.
    QTest::newRow("xfdesktop beside our host")
        << QList<CDesktopWindow>{Window(kOurPid, "deskhost", "DeskHost"),
                                 Window(900, "xfdesktop", "Xfdesktop")}
        << EDesktopProgram::Xfce;
    QTest::newRow("caja") << QList<CDesktopWindow>{Window(1, "desktop_window", "Caja")}
                          << EDesktopProgram::Mate;
    QTest::newRow("nemo-desktop") << QList<CDesktopWindow>{Window(1, "nemo-desktop",
                                                                  "Nemo-desktop")}
                                  << EDesktopProgram::Cinnamon;
    QTest::newRow("pcmanfm") << QList<CDesktopWindow>{Window(1, "pcmanfm", "Pcmanfm")}
                             << EDesktopProgram::Pcmanfm;
    QTest::newRow("pcmanfm-qt") << QList<CDesktopWindow>{Window(1, "pcmanfm-qt", "pcmanfm-qt")}
                                << EDesktopProgram::PcmanfmQt;
    QTest::newRow("plasmashell") << QList<CDesktopWindow>{Window(1, "plasmashell", "plasmashell")}
                                 << EDesktopProgram::Plasma;
    QTest::newRow("GNOME's desktop icons under gjs")
        << QList<CDesktopWindow>{Window(1, "gjs", "Gjs")} << EDesktopProgram::Gnome;
    QTest::newRow("a desktop window nobody we know draws")
        << QList<CDesktopWindow>{Window(1, "mydesk", "MyDesk")} << EDesktopProgram::Unknown;
    // The unknown window comes first in the list, yet the known one decides.
    QTest::newRow("a known program beside an unknown one")
        << QList<CDesktopWindow>{Window(1, "mydesk", "MyDesk"), Window(2, "caja", "Caja")}
        << EDesktopProgram::Mate;
    // A pid of 0 never matches kOurPid, so the class decides.
    QTest::newRow("no process id: told by class alone")
        << QList<CDesktopWindow>{Window(0, "xfdesktop", "Xfdesktop")} << EDesktopProgram::Xfce;
}

void TestDesktopProgram::desktopWindows()
{
    QFETCH(QList<CDesktopWindow>, windows);
    QFETCH(EDesktopProgram, program);
    QCOMPARE(ProgramOfDesktopWindows(windows, kOurPid), program);
}

void TestDesktopProgram::desktopNames_data()
{
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<EDesktopProgram>("program");
    QTest::newRow("unset") << QString() << EDesktopProgram::None;
    QTest::newRow("KDE") << "KDE" << EDesktopProgram::Plasma;
    // A colon-separated list: GNOME is recognised even though it is not the first entry.
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << EDesktopProgram::Gnome;
    QTest::newRow("Cinnamon") << "X-Cinnamon" << EDesktopProgram::Cinnamon;
    QTest::newRow("LXQt") << "LXQt" << EDesktopProgram::PcmanfmQt;
    // A name that maps to no desktop program gives None, the same as an unset name.
    QTest::newRow("a compositor alone") << "sway" << EDesktopProgram::None;
}

void TestDesktopProgram::desktopNames()
{
    QFETCH(QString, currentDesktop);
    QFETCH(EDesktopProgram, program);
    QCOMPARE(ProgramOfDesktopName(currentDesktop), program);
}

void TestDesktopProgram::namesRoundTrip()
{
    // The state file names the program; each name must read back as its own.
    for (EDesktopProgram program :
         {EDesktopProgram::Unknown, EDesktopProgram::Xfce, EDesktopProgram::Gnome,
          EDesktopProgram::Mate, EDesktopProgram::Cinnamon, EDesktopProgram::Pcmanfm,
          EDesktopProgram::PcmanfmQt, EDesktopProgram::Plasma})
        QCOMPARE(DesktopProgramFromName(DesktopProgramName(program)), program);
    // "none" reads back as None, which the loop above leaves out.
    QCOMPARE(DesktopProgramFromName(QStringLiteral("none")), EDesktopProgram::None);
}

void TestDesktopProgram::xfdesktopOnXvfb()
{
    // The reading of real windows: xfdesktop on its own display, asked by the
    // FindDesktopProgram helper, which runs the finder there.
    const QString script = QFINDTESTDATA("xfdesktop-check.sh");
    if (QStandardPaths::findExecutable(QStringLiteral("xfdesktop")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("xfdesktop or Xvfb is not installed");
    QProcess check;
    // The script gets the helper's path as its argument and runs it on its own display.
    check.start(QStringLiteral("bash"), {script, QStringLiteral(GB_FIND_DESKTOP_PROGRAM)});
    QVERIFY(check.waitForFinished(120000));
    const QByteArray output = check.readAllStandardOutput() + check.readAllStandardError();
    // Exit status 77 from the script marks a skip rather than a failure, with both output streams
    // shown as the reason.
    if (check.exitCode() == 77)
        QSKIP(qPrintable(QStringLiteral("xfdesktop did not start: ") + QString::fromUtf8(output)));
    QVERIFY2(check.exitCode() == 0, output.constData());
    // No desktop program before xfdesktop starts, then xfce, both from the GUI helper and in its
    // --command-line mode.
    QVERIFY2(output.contains("before: none"), output.constData());
    QVERIFY2(output.contains("after: xfce"), output.constData());
    QVERIFY2(output.contains("after, from the command line: xfce"), output.constData());
}

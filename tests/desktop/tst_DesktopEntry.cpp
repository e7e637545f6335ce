/*
 * Checks the launchers written for the menus and for login against GLib's own tools. Each check
 * builds a real shell-script program in a temporary folder, often under a name full of shell,
 * quoting and key-file characters. It writes an entry with CDesktopEntry or CAutostartEntry,
 * validates it, reads its Exec value with GLib's key-file reader, then starts it through gio or
 * Gio's Python bindings. The marker file the script writes must hold exactly the path, and the
 * option, it was started with. The refusal tests expect every writer to return the same reason,
 * quoting the bad word, and to leave no file.
 */
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/shell/CDesktopEntry.h"
#include "tests/support/DesktopEntryCheck.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {
// A program that writes the path it was started by, and its first argument
// if it has one, into the file named by $GB_LAUNCHED, so a launch shows
// exactly which file was run and how.
bool MakeProgram(const QString& path)
{
    // The script writes $0, plus a blank and $1 only when $1 is set, with printf '%s' so no
    // newline is added; the marker can then be compared exactly with "path" or "path --on". The
    // owner-only execute bit is what lets gio start it.
    return WriteAll(path, "#!/bin/sh\nprintf '%s' \"$0${1:+ $1}\" > \"$GB_LAUNCHED\"\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What a started tool said when it failed, or empty when it succeeded.
QString Complaint(QProcess& process, bool& ran)
{
    // A timeout, a crash or a failed start leaves `ran` false. On any failure the returned text
    // always ends in " (exit N)", so it is never empty, even when the tool wrote nothing to
    // stderr.
    ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    if (ran && process.exitCode() == 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardError()) +
           QStringLiteral(" (exit %1)").arg(process.exitCode());
}

// Starts `entry` through GLib's launcher, the one every GTK menu uses. Its
// complaint, or empty when it started the program.
QString GioLaunch(const QString& entry, const QString& marker, bool& ran)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The launched program inherits this environment through the launcher, which is how it finds
    // the marker path.
    environment.insert(QStringLiteral("GB_LAUNCHED"), marker);
    process.setProcessEnvironment(environment);
    // gio may return before the started program writes the marker, so callers poll the file
    // instead of reading it at once.
    process.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    return Complaint(process, ran);
}

// GLib's key-file reader's complaint about the entry's Exec value, or empty
// when it reads the value cleanly. GLib's launcher reads past an invalid
// escape; its reader, and the desktops that use it strictly, do not. The
// bindings come with the system's python3, which one earlier in PATH may lack.
QString KeyFileComplaint(const QString& entry, bool& ran)
{
    // The search is limited to /usr/bin. If python3 is not there the path is empty, the start
    // fails and Complaint reports a failure with `ran` false.
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    QProcess process;
    // get_string raises on an invalid escape, and the uncaught exception makes python exit
    // non-zero with its traceback on stderr, which becomes the complaint.
    process.start(python,
                  {QStringLiteral("-c"),
                   QStringLiteral("import sys\n"
                                  "from gi.repository import GLib\n"
                                  "entry = GLib.KeyFile()\n"
                                  "entry.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)\n"
                                  "entry.get_string('Desktop Entry', 'Exec')\n"),
                   entry});
    return Complaint(process, ran);
}

// Runs a python3 script with GLib's bindings on `entry`, with $GB_LAUNCHED
// set to `marker`; its complaint, or empty, and what it printed in `said`.
QString GioScript(const QString& script, const QString& entry, const QString& marker, bool& ran,
                  QString& said)
{
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GB_LAUNCHED"), marker);
    process.setProcessEnvironment(environment);
    process.start(python, {QStringLiteral("-c"), script, entry});
    const QString complaint = Complaint(process, ran);
    // Standard output is read only after Complaint has waited for the end. trimmed drops the
    // newline after the last print, which the expected text leaves out.
    said = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return complaint;
}

// Two actions on the same host program, differing only in their option. The fields go in the order
// id, name, program, arguments.
QList<CDesktopEntry::SAction> SlideShowActions(const QString& host)
{
    return {{QStringLiteral("SlideShowOn"),
             QStringLiteral("Turn the slide show on"),
             host,
             {QStringLiteral("--on")}},
            {QStringLiteral("SlideShowOff"),
             QStringLiteral("Turn the slide show off"),
             host,
             {QStringLiteral("--off")}}};
}
} // namespace

// Launchers for the menus and the login: the two levels of escaping of the
// Exec line, checked against GLib's own reader by starting the program.
class tst_DesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void execValue_data();
    void execValue();
    void glibStartsProgram_data();
    void glibStartsProgram();
    void refusedPaths_data();
    void refusedPaths();
    void glibStartsActions_data();
    void glibStartsActions();
    void refusedActions_data();
    void refusedActions();
};

void tst_DesktopEntry::execValue_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "/opt/gb/DeskHost"
                           << R"("/opt/gb/DeskHost")";
    QTest::newRow("blank") << "/home/a b/DeskHost"
                           << R"("/home/a b/DeskHost")";
    QTest::newRow("quote and dollar") << R"(/x"$y/DeskHost)"
                                      << R"("/x\\"\\$y/DeskHost")";
    QTest::newRow("backquote") << "/x`y"
                               << R"("/x\\`y")";
    QTest::newRow("backslash") << R"(/x\y)"
                               << R"("/x\\\\y")";
    // Tab, line feed and carriage return are special only to the key file, so they get one level,
    // as the two characters \t, \n or \r.
    QTest::newRow("tab") << "/x\ty"
                         << R"("/x\ty")";
    QTest::newRow("line feed") << "/x\ny"
                               << R"("/x\ny")";
    QTest::newRow("carriage return") << "/x\ry"
                                     << R"("/x\ry")";
}

void tst_DesktopEntry::execValue()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QString error;
    QCOMPARE(CDesktopEntry::ExecValue(argument, &error), quoted);
    // Success must leave the error text empty, not merely return the right value.
    QCOMPARE(error, QString());
}

void tst_DesktopEntry::glibStartsProgram_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("blank") << "my programs";
    QTest::newRow("apostrophe") << "it's";
    QTest::newRow("quote") << R"(say "cheese")";
    QTest::newRow("dollar") << "$HOME";
    QTest::newRow("backquote") << "`id`";
    QTest::newRow("backslash") << R"(back\slash\\)";
    // A non-ASCII UTF-8 folder name checks that the entry keeps the bytes the file system uses.
    QTest::newRow("non-ASCII") << QString::fromUtf8("Fotos \xc3\x84rger \xe2\x98\x83 \xe5\x86\x99");
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("line feed") << "a\nb";
    QTest::newRow("all of them") << R"(a b'"$\`;=#[x] ~|&<>*?())";
}

void tst_DesktopEntry::glibStartsProgram()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program sits inside the odd folder, so every character of its name reaches the Exec
    // line.
    const QString programFolder = dir.path() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(programFolder));
    const QString program = programFolder + QStringLiteral("/DeskReel");
    QVERIFY(MakeProgram(program));

    QString error;
    const QString menuEntry = dir.filePath(QStringLiteral("menu.desktop"));
    const QByteArray content =
        CDesktopEntry::ApplicationEntry(program, QStringLiteral("Glimmerbox Wallpaper Wizard"),
                                        QStringLiteral("Makes photo slide shows"),
                                        QStringLiteral("glimmerbox-wallpaper-wizard"), &error);
    QVERIFY2(!content.isEmpty(), qPrintable(error));
    // The flag passed as true is followed by the check below that the written file is executable.
    QVERIFY2(CDesktopEntry::Write(menuEntry, content, true, &error), qPrintable(error));
    QVERIFY(QFileInfo(menuEntry).isExecutable());
    const QString loginEntry = dir.filePath(QStringLiteral("autostart/DeskHost.desktop"));
    QVERIFY2(CAutostartEntry::Write(loginEntry, program, &error), qPrintable(error));

    const QString marker = dir.filePath(QStringLiteral("launched"));
    // The menu entry and the login entry go through the same validator, key-file read and launch.
    for (const QString& entry : {menuEntry, loginEntry}) {
        bool ran = false;
        QCOMPARE(ValidateDesktopEntry(entry, ran), QString());
        QVERIFY(ran);
        QCOMPARE(KeyFileComplaint(entry, ran), QString());
        QVERIFY(ran);
        // The marker is removed before each launch so a file left by the previous entry cannot
        // pass the comparison.
        QFile::remove(marker);
        QCOMPARE(GioLaunch(entry, marker, ran), QString());
        QVERIFY(ran);
        // Neither entry passes an argument, so the script writes only $0, which must equal the
        // program path exactly.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ReadAll(marker)), program, 20000);
    }
}

void tst_DesktopEntry::refusedPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("per cent") << "100%";
    // A % starts a field code in an Exec line, so paths holding one are expected to be refused,
    // not escaped.
    QTest::newRow("field code") << "%f";
    // The literal is split because "a\x01b" would read \x01b as one hex escape.
    QTest::newRow("control character") << "a\x01"
                                          "b";
    QTest::newRow("delete") << "a\x7f"
                               "b";
}

void tst_DesktopEntry::refusedPaths()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is never created; the refusal comes from the path's text alone.
    const QString program = dir.path() + QLatin1Char('/') + folder + QStringLiteral("/DeskReel");

    QString execError;
    // ExecValue returns an empty value and a reason that names the whole path.
    QCOMPARE(CDesktopEntry::ExecValue(program, &execError), QString());
    QVERIFY(execError.contains(program));

    // Every writer refuses with that reason and leaves no file behind.
    QString error;
    const QByteArray content = CDesktopEntry::ApplicationEntry(
        program, QStringLiteral("Glimmerbox Wallpaper Wizard"), QString(), QString(), &error);
    QVERIFY(content.isEmpty());
    // ApplicationEntry passes on ExecValue's reason word for word.
    QCOMPARE(error, execError);
    const QString menuEntry = dir.filePath(QStringLiteral("menu.desktop"));
    error.clear();
    // Writing the empty content from the refused build must fail too, with some reason, and create
    // nothing.
    QVERIFY(!CDesktopEntry::Write(menuEntry, content, true, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(menuEntry));

    const QString loginEntry = dir.filePath(QStringLiteral("autostart/DeskHost.desktop"));
    error.clear();
    QVERIFY(!CAutostartEntry::Write(loginEntry, program, &error));
    QCOMPARE(error, execError);
    QVERIFY(!QFile::exists(loginEntry));
}

QTEST_GUILESS_MAIN(tst_DesktopEntry)
#include "tst_DesktopEntry.moc"

void tst_DesktopEntry::glibStartsActions_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "programs";
    QTest::newRow("all of them") << R"(a b'"$\`;=#[x] ~|&<>*?())";
}

// The launcher's actions as the desktops' menus and docks read them, each
// started through GLib with its option.
void tst_DesktopEntry::glibStartsActions()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programFolder = dir.path() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(programFolder));
    const QString wizard = programFolder + QStringLiteral("/DeskReel");
    const QString host = programFolder + QStringLiteral("/DeskHost");
    QVERIFY(MakeProgram(wizard));
    QVERIFY(MakeProgram(host));

    QString error;
    const QString entry = dir.filePath(QStringLiteral("menu.desktop"));
    const QByteArray content =
        CDesktopEntry::ApplicationEntry(wizard, QStringLiteral("Glimmerbox Wallpaper Wizard"),
                                        QString(), QString(), &error, SlideShowActions(host));
    QVERIFY2(!content.isEmpty(), qPrintable(error));
    QVERIFY2(CDesktopEntry::Write(entry, content, true, &error), qPrintable(error));
    bool ran = false;
    QCOMPARE(ValidateDesktopEntry(entry, ran), QString());
    QVERIFY(ran);

    const QString marker = dir.filePath(QStringLiteral("launched"));
    QString said;
    QCOMPARE(GioScript(QStringLiteral("import sys\n"
                                      "from gi.repository import Gio\n"
                                      "app = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
                                      "for action in app.list_actions():\n"
                                      "    print(action + '=' + app.get_action_name(action))\n"),
                       entry, marker, ran, said),
             QString());
    QVERIFY(ran);
    QCOMPARE(said, QStringLiteral("SlideShowOn=Turn the slide show on\n"
                                  "SlideShowOff=Turn the slide show off"));
    // Each action id is paired with the option its program must receive.
    for (const auto& [action, option] :
         {std::pair{"SlideShowOn", "--on"}, std::pair{"SlideShowOff", "--off"}}) {
        QFile::remove(marker);
        QCOMPARE(
            GioScript(QStringLiteral("import sys\n"
                                     "from gi.repository import Gio\n"
                                     "app = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])\n"
                                     "app.launch_action('%1', None)\n")
                          .arg(QLatin1String(action)),
                      entry, marker, ran, said),
            QString());
        QVERIFY(ran);
        // For SlideShowOn the marker must read the host path, a blank and "--on", which shows the
        // action started the host, not the wizard.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ReadAll(marker)),
                                  host + QLatin1Char(' ') + QLatin1String(option), 20000);
    }
}

void tst_DesktopEntry::refusedActions_data()
{
    // What the reason must name: the word that cannot go into the entry.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("option");
    // The reason must quote the offending word in double quotes, so that even an empty option
    // shows as "".
    QTest::addColumn<QString>("named");
    QTest::newRow("option with a blank") << "SlideShowOn"
                                         << "--on now"
                                         << "\"--on now\"";
    QTest::newRow("option with a field code") << "SlideShowOn"
                                              << "%f"
                                              << "\"%f\"";
    QTest::newRow("empty option") << "SlideShowOn"
                                  << ""
                                  << "\"\"";
    // In an entry, ; separates the values of the Actions list and ] closes the [Desktop Action id]
    // group header, so an id holding either is expected to be refused.
    QTest::newRow("id with a separator") << "Slide;Show"
                                         << "--on"
                                         << "\"Slide;Show\"";
    QTest::newRow("id with a bracket") << "Slide]Show"
                                       << "--on"
                                       << "\"Slide]Show\"";
}

void tst_DesktopEntry::refusedActions()
{
    QFETCH(QString, id);
    QFETCH(QString, option);
    QFETCH(QString, named);
    QString error;
    const QByteArray content = CDesktopEntry::ApplicationEntry(
        QStringLiteral("/opt/gb/DeskReel"), QStringLiteral("Glimmerbox Wallpaper Wizard"),
        QString(), QString(), &error,
        {{id,
          QStringLiteral("Turn the slide show on"),
          QStringLiteral("/opt/gb/DeskHost"),
          {option}}});
    QVERIFY(content.isEmpty());
    // QVERIFY2 prints the actual reason when it does not quote the expected word.
    QVERIFY2(error.contains(named), qPrintable(error));
}

// What setup decides from its command line before any window code runs:
// which arguments are Qt's own, whether there is a display for a window,
// and where the window's and the uninstall's modules are found.
#include "setup/app/SetupModules.h"
#include "setup/app/WindowSystemOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {
// Whether setup's loader for `module` finds its entry in `folder`.
bool LoadsFrom(const QString& module, const QString& folder, QString* error)
{
    // Any name other than the uninstall module goes to the window loader, and a non-null result
    // counts as loaded; on failure the loader's message is left in error.
    if (module == QLatin1String(kSetupUninstallModule))
        return LoadSetupUninstall(folder, error) != nullptr;
    return LoadSetupWindow(folder, error) != nullptr;
}
} // namespace

// Each test pairs with a _data method that fills a table of rows, and QtTest runs the test once
// per row, reading the columns with QFETCH.
class tst_SetupCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void windowSystemOptionsSetAside_data();
    void windowSystemOptionsSetAside();
    void displayFound_data();
    void displayFound();
    void modulesBesideSetup_data();
    void modulesBesideSetup();
    void unloadableModuleNamed_data();
    void unloadableModuleNamed();
};

void tst_SetupCommandLine::windowSystemOptionsSetAside_data()
{
    // arguments is the full command line, program name included, and own is what must remain once
    // Qt's options are removed.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("own");
    QTest::newRow("none") << QStringList{"setup"} << QStringList{"setup"};
    QTest::newRow("setup's own kept") << QStringList{"setup", "--target", "x", "--unattended"}
                                      << QStringList{"setup", "--target", "x", "--unattended"};
    // A Qt option that takes a value, such as -platform, is removed together with the word after
    // it, while setup's own options around it stay in order.
    QTest::newRow("platform with its value")
        << QStringList{"setup", "-platform", "offscreen", "--target", "x"}
        << QStringList{"setup", "--target", "x"};
    QTest::newRow("two dashes as Qt reads them")
        << QStringList{"setup", "--platform", "xcb", "--style", "fusion"} << QStringList{"setup"};
    QTest::newRow("value after '='")
        << QStringList{"setup", "-style=fusion", "-qmljsdebugger=port:1234"}
        << QStringList{"setup"};
    QTest::newRow("flags") << QStringList{"setup", "-reverse", "--widgetcount"}
                           << QStringList{"setup"};
    // The word after --target is still removed when it matches one of Qt's flags, leaving --target
    // without its value.
    QTest::newRow("an option's value that looks like Qt's")
        << QStringList{"setup", "--target", "-reverse"} << QStringList{"setup", "--target"};
    // Here -display and its value ":1" are removed, while options Qt does not know stay in place
    // for setup's own parser to handle.
    QTest::newRow("unknown options stay for the parser")
        << QStringList{"setup", "-display", ":1", "--bogus", "-x"}
        << QStringList{"setup", "--bogus", "-x"};
    // The first element is the program and is kept even when it spells a Qt option.
    QTest::newRow("a program named like an option")
        << QStringList{"-platform", "--bogus"} << QStringList{"-platform", "--bogus"};
}

void tst_SetupCommandLine::windowSystemOptionsSetAside()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, own);
    QCOMPARE(WithoutWindowSystemOptions(arguments), own);
}

void tst_SetupCommandLine::displayFound_data()
{
    // The environment as "NAME=value" lines, the arguments after the program.
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    // found is true when a display is named by a non-empty DISPLAY, WAYLAND_DISPLAY or
    // QT_QPA_PLATFORM, or by -platform or --display with a value; empty values and a bare
    // -platform do not count.
    QTest::addColumn<bool>("found");
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
    QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << QStringList() << true;
    QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList() << true;
    QTest::newRow("platform chosen")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList() << true;
    QTest::newRow("empty variables")
        << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="} << QStringList()
        << false;
    QTest::newRow("other variables")
        << QStringList{"HOME=/home/x", "XDG_SESSION_TYPE=x11"} << QStringList() << false;
    QTest::newRow("-platform") << QStringList() << QStringList{"-platform", "offscreen"} << true;
    QTest::newRow("--display") << QStringList() << QStringList{"--display", ":1"} << true;
    QTest::newRow("-platform without a value")
        << QStringList() << QStringList{"-platform"} << false;
    QTest::newRow("setup's own options") << QStringList() << QStringList{"--target", "x"} << false;
}

void tst_SetupCommandLine::displayFound()
{
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, found);
    // A default-constructed QProcessEnvironment is empty, so only the row's variables are seen,
    // not this process's own environment.
    QProcessEnvironment environment;
    for (const QString& variable : variables) {
        // Splitting at the first '=' turns "DISPLAY=" into the name DISPLAY with an empty value,
        // and "HOME=/home/x" into HOME and "/home/x".
        const qsizetype equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    // The program name is prepended here because the rows list only the arguments after it.
    QCOMPARE(HasDisplay(QStringList{QStringLiteral("setup")} + arguments, environment), found);
}

void tst_SetupCommandLine::modulesBesideSetup_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("module");
    // Each module gets two rows, one for the build's folder and one for the distribution's, each
    // ending in '/' because file names are appended to it directly.
    for (const char* module : {kSetupWindowModule, kSetupUninstallModule}) {
        QTest::addRow("the build's setup, %s", module)
            << QStringLiteral(GB_SETUP_BIN_DIR "/") << QString::fromLatin1(module);
        QTest::addRow("the distribution's setup, %s", module)
            << QStringLiteral(GB_DIST_DIR "/") << QString::fromLatin1(module);
    }
}

void tst_SetupCommandLine::modulesBesideSetup()
{
    QFETCH(QString, folder);
    QFETCH(QString, module);
    // Checking for setup itself first keeps a wrong folder from passing for a loader failure.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("setup")));
    QString error;
    QVERIFY2(LoadsFrom(module, folder, &error), qPrintable(error));
}

void tst_SetupCommandLine::unloadableModuleNamed_data()
{
    // What lies where the module should be, and what else the reason names.
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("reason");
    const std::pair<const char*, const char*> modules[] = {
        {kSetupWindowModule, kSetupWindowEntry}, {kSetupUninstallModule, kSetupUninstallEntry}};
    for (const auto& [module, entry] : modules) {
        const QString name = QString::fromLatin1(module);
        // The reason column stays empty for a missing file and for a plain text file, so only the
        // module name is required in the error; QString::contains is true for an empty string.
        QTest::addRow("%s missing", module) << name << QString() << QString();
        QTest::addRow("%s not a library", module) << name << QStringLiteral("text") << QString();
        // Qt Core is a real shared library that lacks setup's entry, so the error must also name
        // that entry.
        QTest::addRow("%s a library without the entry", module)
            << name << QStringLiteral("Qt Core") << QString::fromLatin1(entry);
    }
}

void tst_SetupCommandLine::unloadableModuleNamed()
{
    QFETCH(QString, module);
    QFETCH(QString, content);
    QFETCH(QString, reason);
    // The temporary folder, with any file or link made in it, is removed when folder goes out of
    // scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(module);
    if (content == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("a window, honest") > 0);
    } else if (content == QLatin1String("Qt Core")) {
        // The symbolic link points at the installed Qt Core library under its Linux file name.
        QVERIFY(QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                QStringLiteral("/libQt6Core.so.6"),
                            path));
    }
    QString error;
    // The trailing '/' matches the form of the folders used in modulesBesideSetup.
    QVERIFY(!LoadsFrom(module, folder.path() + QLatin1Char('/'), &error));
    QVERIFY2(error.contains(module), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_SetupCommandLine)
#include "tst_SetupCommandLine.moc"

// What setup decides from its command line before any window code runs:
// which arguments are Qt's own, whether there is a display for a window,
// and where the window's module is found.
#include "setup/app/SetupWindowModule.h"
#include "setup/app/WindowSystemOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class tst_SetupCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void windowSystemOptionsSetAside_data();
    void windowSystemOptionsSetAside();
    void displayFound_data();
    void displayFound();
    void windowModuleBesideSetup_data();
    void windowModuleBesideSetup();
    void unloadableModuleNamed_data();
    void unloadableModuleNamed();
};

void tst_SetupCommandLine::windowSystemOptionsSetAside_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("own");
    QTest::newRow("none") << QStringList{"setup"} << QStringList{"setup"};
    QTest::newRow("setup's own kept") << QStringList{"setup", "--target", "x", "--unattended"}
                                      << QStringList{"setup", "--target", "x", "--unattended"};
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
    QTest::newRow("an option's value that looks like Qt's")
        << QStringList{"setup", "--target", "-reverse"} << QStringList{"setup", "--target"};
    QTest::newRow("unknown options stay for the parser")
        << QStringList{"setup", "-display", ":1", "--bogus", "-x"}
        << QStringList{"setup", "--bogus", "-x"};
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
    QProcessEnvironment environment;
    for (const QString& variable : variables) {
        const qsizetype equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
    }
    QCOMPARE(HasDisplay(QStringList{QStringLiteral("setup")} + arguments, environment), found);
}

void tst_SetupCommandLine::windowModuleBesideSetup_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("the build's setup") << QStringLiteral(GB_SETUP_BIN_DIR "/");
    QTest::newRow("the distribution's setup") << QStringLiteral(GB_DIST_DIR "/");
}

void tst_SetupCommandLine::windowModuleBesideSetup()
{
    QFETCH(QString, folder);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("setup")));
    QString error;
    QVERIFY2(LoadSetupWindow(folder, &error) != nullptr, qPrintable(error));
}

void tst_SetupCommandLine::unloadableModuleNamed_data()
{
    // What lies where the module should be, and what else the reason names.
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QString() << QString();
    QTest::newRow("not a library") << QStringLiteral("text") << QString();
    QTest::newRow("a library without the entry")
        << QStringLiteral("Qt Core") << QString::fromLatin1(kSetupWindowEntry);
}

void tst_SetupCommandLine::unloadableModuleNamed()
{
    QFETCH(QString, module);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QLatin1String(kSetupWindowModule));
    if (module == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("a window, honest") > 0);
    } else if (module == QLatin1String("Qt Core")) {
        QVERIFY(QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                QStringLiteral("/libQt6Core.so.6"),
                            path));
    }
    QString error;
    QVERIFY(LoadSetupWindow(folder.path() + QLatin1Char('/'), &error) == nullptr);
    QVERIFY2(error.contains(QLatin1String(kSetupWindowModule)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_SetupCommandLine)
#include "tst_SetupCommandLine.moc"

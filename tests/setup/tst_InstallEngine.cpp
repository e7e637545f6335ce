/*
 * Tests CInstallEngine and Install against a fresh fake distribution in each test function. init
 * makes a new temporary folder, writes the distribution into it with MakeDistribution, creates the
 * desktop, menu and icon places, and points the fake shell at them. Most tests drive the real
 * CSzddExpander. copyFailures swaps in CFakeExpander to reach expander results a real file cannot
 * produce. The tests check path helpers, byte limits on folders and files, the failure messages
 * and where a failure stops the installation, the step report, the exact bytes of the folder
 * lists, the launcher files and their trust marks, staging before commit, and the handling of
 * symbolic links on either side.
 */
#include "platform/files/CSzddExpander.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/engine/Install.h"
#include "setup/packer/CSzddPacker.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/DesktopEntryCheck.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <unistd.h>

namespace {
// A folder list file as the wizard reads it, built here from its layout.
QByteArray ListBytes(const QList<QPair<QByteArray, QByteArray>>& records)
{
    // The list starts with a 6-byte header: a 32-bit little-endian record count, followed by the
    // same count as 16 bits at offset 4.
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(records.size()), bytes.data());
    bytes += QByteArray(2, '\0');
    qToLittleEndian<quint16>(quint16(records.size()), bytes.data() + 4);
    // Each record is a path padded with zeros to 260 bytes, a shown name padded to 60 bytes, and 4
    // zero bytes: 324 bytes in all. Three records therefore give 6 + 3 * 324 = 978 bytes, the size
    // the failure tests check.
    for (const auto& record : records) {
        bytes += record.first + QByteArray(260 - record.first.size(), '\0');
        bytes += record.second + QByteArray(60 - record.second.size(), '\0');
        bytes += QByteArray(4, '\0');
    }
    return bytes;
}

// Returns what follows "key=" on the first line that starts with it. Because of the '=', the key
// "Icon" does not match a line "IconName=". A missing key and an empty value both give an empty
// string.
QString EntryValue(const QString& path, const QString& key)
{
    for (const QByteArray& line : ReadAll(path).split('\n')) {
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return QString();
}
} // namespace

// Each test function gets its own temporary folder and distribution from init. Only m_expander and
// m_shell live on across tests, which is why init resets the shell's recordings.
class tst_InstallEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pathOperations_data();
    void pathOperations();
    void createFolder();
    void folderLimits_data();
    void folderLimits();
    void windowsFolderLimit_data();
    void windowsFolderLimit();
    void controlCharacterInFolder_data();
    void controlCharacterInFolder();
    void readOnlyFolderGivesTheReason();
    void expandFile();
    void expandIntoDistributionFolder();
    void copyFailures_data();
    void copyFailures();
    void expandFailures();
    void install();
    void supportFileMayBeLeftOut();
    void installTellsOnlyFilesInPlace_data();
    void installTellsOnlyFilesInPlace();
    void stagedFileTakesItsNameOnlyWhenCommitted();
    void installStopsAtFirstFailure_data();
    void installStopsAtFirstFailure();
    void fileNotUnpackingToItsNameIsCorrupt_data();
    void fileNotUnpackingToItsNameIsCorrupt();
    void listsNotWritten_data();
    void listsNotWritten();
    void shortcutPlaces();
    void untrustedLauncherStillCounts();
    void linksInTheWayAreReplaced_data();
    void linksInTheWayAreReplaced();
    void linkInDistributionIsCorrupt_data();
    void linkInDistributionIsCorrupt();
    void launcherEscaping_data();
    void launcherEscaping();

private:
    // Resolves a path inside the current test's temporary folder.
    QString Path(const QString& below) const { return m_dir->filePath(below); }

    // Held by pointer so that init can replace it for each test; the replaced QTemporaryDir
    // removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dist;
    // The real SZDD expander, reading the packed files that MakeDistribution wrote.
    CSzddExpander m_expander;
    // Records which launchers were trusted and their bytes at that moment. Its places are set by
    // init, and some tests clear or redirect them.
    CFakeDesktopShell m_shell;
};

// QtTest calls this before every test function, so each one starts with a complete distribution
// and empty launcher places.
void tst_InstallEngine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dist = Path(QStringLiteral("dist"));
    QVERIFY(QDir().mkpath(m_dist));
    QVERIFY(MakeDistribution(m_dist));
    for (const char* place : {"Desktop", "applications", "icons"})
        QVERIFY(QDir().mkpath(Path(QLatin1String(place))));
    m_shell.desktop = Path(QStringLiteral("Desktop"));
    m_shell.programs = Path(QStringLiteral("applications"));
    m_shell.icons = Path(QStringLiteral("icons"));
    // Clears the trust records and any trust failure that an earlier test set on this shared fake.
    m_shell.trusted.clear();
    m_shell.trustedBytes.clear();
    m_shell.trustFailure.clear();
}

// Each row names a helper (join, folder or file), its input or inputs, and the exact result
// expected.
void tst_InstallEngine::pathOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    QTest::newRow("join") << "join"
                          << "/opt/gb"
                          << "DeskReel"
                          << "/opt/gb/DeskReel";
    QTest::newRow("join, folder ends in /") << "join"
                                            << "/opt/gb/"
                                            << "x"
                                            << "/opt/gb/x";
    QTest::newRow("join to the root") << "join"
                                      << "/"
                                      << "x"
                                      << "/x";
    QTest::newRow("join, no folder") << "join"
                                     << ""
                                     << "x"
                                     << "x";
    QTest::newRow("join, sub-folder entry") << "join"
                                            << "/a"
                                            << "WFalls/W.jp_"
                                            << "/a/WFalls/W.jp_";
    QTest::newRow("folder") << "folder"
                            << "/home/u/DeskReel"
                            << ""
                            << "/home/u";
    // The folder of a top-level folder is empty, not "/".
    QTest::newRow("folder of a top folder") << "folder"
                                            << "/home"
                                            << ""
                                            << "";
    QTest::newRow("folder, trailing /") << "folder"
                                        << "/a/b/"
                                        << ""
                                        << "/a/b";
    // A bare name has no folder part, so the result is empty.
    QTest::newRow("folder, bare name") << "folder"
                                       << "Readme.txt"
                                       << ""
                                       << "";
    QTest::newRow("folder of an entry") << "folder"
                                        << "Bkgnds1/fog.jp_"
                                        << ""
                                        << "Bkgnds1";
    QTest::newRow("file") << "file"
                          << "/a/b/fog.jpg"
                          << ""
                          << "fog.jpg";
    QTest::newRow("file, bare name") << "file"
                                     << "fog.jpg"
                                     << ""
                                     << "fog.jpg";
    // A trailing '/' leaves no file part.
    QTest::newRow("file, trailing /") << "file"
                                      << "/a/b/"
                                      << ""
                                      << "";
    // Only '/' separates parts; a backslash stays in the name.
    QTest::newRow("file, a backslash is a letter") << "file"
                                                   << "/a/b\\c"
                                                   << ""
                                                   << "b\\c";
}

// Dispatches each row to the helper that its operation column names.
void tst_InstallEngine::pathOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    if (operation == QLatin1String("join"))
        QCOMPARE(CInstallEngine::JoinPath(first, second), expected);
    else if (operation == QLatin1String("folder"))
        QCOMPARE(CInstallEngine::FolderPart(first), expected);
    else
        QCOMPARE(CInstallEngine::FilePart(first), expected);
}

// CreateFolder makes every missing level. Calling it again on an existing folder succeeds and
// leaves the error empty.
void tst_InstallEngine::createFolder()
{
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString deep = Path(QStringLiteral("a/b c/d"));
    QString error;
    QVERIFY(engine.CreateFolder(deep, &error));
    QVERIFY(QFileInfo(deep).isDir());
    QVERIFY(engine.CreateFolder(deep, &error));
    QCOMPARE(error, QString());

    // A parent that is a file cannot become a folder.
    QVERIFY(WriteAll(Path(QStringLiteral("file")), "x"));
    QVERIFY(!engine.CreateFolder(Path(QStringLiteral("file/sub/deeper")), &error));
    // The error names the first level that cannot be made (the file), and nothing below that level
    // is created.
    QCOMPARE(error, "Cannot create directory " + Path(QStringLiteral("file")) + ": File exists");
    QVERIFY(!QFileInfo::exists(Path(QStringLiteral("file/sub"))));
    // The call fails the same way when no error string is passed.
    QVERIFY(!engine.CreateFolder(Path(QStringLiteral("file"))));

    error.clear();
    // An empty path is refused with a message of its own, not a system error.
    QVERIFY(!engine.CreateFolder(QString(), &error));
    QCOMPARE(error, QStringLiteral("Cannot create directory: no folder was named"));
}

// Rows at each limit and one byte past it. Each row says whether the name fits, and the é rows
// check that the limit is counted in UTF-8 bytes rather than characters.
void tst_InstallEngine::folderLimits_data()
{
    // A folder of at most 259 bytes and a file path of at most 255 fit; the
    // bytes count, not the characters: "é" is two.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("endsInAccent");
    QTest::addColumn<bool>("fits");
    QTest::newRow("folder of 259 bytes") << "folder" << 259 << false << true;
    QTest::newRow("folder of 260 bytes") << "folder" << 260 << false << false;
    QTest::newRow("folder of 259 bytes ending in é") << "folder" << 259 << true << true;
    QTest::newRow("folder of 260 bytes ending in é") << "folder" << 260 << true << false;
    QTest::newRow("file path of 255 bytes") << "path" << 255 << false << true;
    QTest::newRow("file path of 256 bytes") << "path" << 256 << false << false;
}

void tst_InstallEngine::folderLimits()
{
    QFETCH(QString, kind);
    QFETCH(int, bytes);
    QFETCH(bool, endsInAccent);
    QFETCH(bool, fits);
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString base = m_dir->path() + QLatin1Char('/');
    const QString tail = endsInAccent ? QString::fromUtf8("é") : QString();
    // "/Readme.txt" is 11 bytes.
    const int folderBytes = kind == QLatin1String("folder") ? bytes : bytes - 11;
    // Pads with 'f' between the temporary folder and the tail. With é as the tail, 259 bytes take
    // 259 minus the base minus 2 letters, because é counts as two bytes.
    const QString folder =
        base +
        QString(folderBytes - base.toUtf8().size() - tail.toUtf8().size(), QLatin1Char('f')) + tail;
    QCOMPARE(folder.toUtf8().size(), folderBytes);
    QString error;
    if (kind == QLatin1String("folder")) {
        // SetTarget creates the folder only when the name fits, and otherwise reports the whole
        // name.
        QCOMPARE(engine.SetTarget(folder, &error), fits);
        QCOMPARE(QFileInfo(folder).isDir(), fits);
        if (!fits)
            QCOMPARE(error, QStringLiteral("Folder name is too long: ") + folder);
        return;
    }
    const QString path = folder + QStringLiteral("/Readme.txt");
    // A folder of 244 or 245 bytes is well under the folder limit, so only the file path limit
    // decides the outcome.
    QVERIFY(engine.SetTarget(folder));
    QCOMPARE(engine.ExpandFile(QStringLiteral("Readme.txt"), &error), fits);
    QCOMPARE(QFileInfo::exists(path), fits);
    if (!fits)
        QCOMPARE(error, QStringLiteral("File name is too long: ") + path);
}

void tst_InstallEngine::windowsFolderLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("259 bytes") << 259 << true;
    QTest::newRow("260 bytes") << 260 << false;
    QTest::newRow("301 bytes") << 301 << false;
}

// The folder is "/" plus bytes-1 letters, so it has exactly bytes bytes. The engine keeps it up to
// 259 bytes and gives an empty string beyond that.
void tst_InstallEngine::windowsFolderLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, kept);
    const QString folder = QStringLiteral("/") + QString(bytes - 1, QLatin1Char('w'));
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), folder);
    QCOMPARE(engine.WindowsFolder(), kept ? folder : QString());
}

void tst_InstallEngine::controlCharacterInFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line break") << "Desk\nReel"
                                << "Desk\\nReel";
    QTest::newRow("carriage return") << "Desk\rReel"
                                     << "Desk\\rReel";
    QTest::newRow("tab") << "Desk\tReel"
                         << "Desk\\tReel";
}

// Install refuses a folder whose name holds a control character. The message shows that character
// as a backslash escape, as the shown column spells out.
void tst_InstallEngine::controlCharacterInFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(name);
    QString error;
    QVERIFY(!Install(engine, folder, InstallReport(), &error));
    QCOMPARE(error, "The folder name holds a line break or another control character, which no "
                    "launcher can start a program from: " +
                        Path(shown));
    // Refused before anything was written.
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QDir(m_shell.programs).entryList(QDir::Files), QStringList());
}

void tst_InstallEngine::readOnlyFolderGivesTheReason()
{
    // The owner's permissions do not stop root, so the write would succeed and there would be no
    // failure to test.
    if (::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    QVERIFY(engine.SetTarget(folder));
    // Read and enter only: nothing can be created in the folder.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    QVERIFY(!engine.ExpandFile(QStringLiteral("DeskRee_"), &error));
    // Write permission is restored before any check. A failing check ends the test early, and the
    // temporary folder could not be removed while it is still read-only.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner));
    // The system's reason follows the colon, and the second check proves that it is not empty.
    QVERIFY2(error.startsWith("Cannot access " + folder + "/DeskReel: "), qPrintable(error));
    QVERIFY(error.size() > QString("Cannot access " + folder + "/DeskReel: ").size());
}

// Covers a packed program, a packed document and a plain file, each checked against
// DistributionContents.
void tst_InstallEngine::expandFile()
{
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString target = Path(QStringLiteral("install"));
    QVERIFY(engine.SetTarget(target));
    const QHash<QString, QByteArray> contents = DistributionContents();

    // A success leaves the reason alone.
    QString error;
    // The unpacked program starts like an ELF file, so it gets the run bit.
    QVERIFY(engine.ExpandFile(QStringLiteral("DeskRee_"), &error));
    QCOMPARE(error, QString());
    QCOMPARE(ReadAll(target + QStringLiteral("/DeskReel")), contents.value("DeskReel"));
    QVERIFY(QFileInfo(target + QStringLiteral("/DeskReel")).isExecutable());

    // The document has no ELF start and stays without the run bit.
    QVERIFY(engine.ExpandFile(QStringLiteral("Order.do_")));
    QCOMPARE(ReadAll(target + QStringLiteral("/Order.doc")), contents.value("Order.doc"));
    QVERIFY(!QFileInfo(target + QStringLiteral("/Order.doc")).isExecutable());

    // A plain file is copied unchanged, over what was there.
    QVERIFY(WriteAll(target + QStringLiteral("/Readme.txt"), "an older read-me"));
    QVERIFY(engine.ExpandFile(QStringLiteral("Readme.txt"), &error));
    QCOMPARE(error, QString());
    QCOMPARE(ReadAll(target + QStringLiteral("/Readme.txt")), contents.value("Readme.txt"));
}

void tst_InstallEngine::expandIntoDistributionFolder()
{
    // Spelled differently from the engine's source folder, as a user may.
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    // The trailing "/." names the distribution folder without matching the engine's source path as
    // text.
    QVERIFY(engine.SetTarget(m_dist + QStringLiteral("/.")));
    // Preset so that the check after the call can show a success leaves the error untouched.
    QString error = QStringLiteral("before");
    // Copying Readme.txt onto itself must leave its content whole.
    QVERIFY(engine.ExpandFile(QStringLiteral("Readme.txt"), &error));
    QCOMPARE(error, QStringLiteral("before"));
    QCOMPARE(ReadAll(m_dist + QStringLiteral("/Readme.txt")),
             DistributionContents().value("Readme.txt"));
    QVERIFY(engine.ExpandFile(QStringLiteral("DeskHos_")));
    QCOMPARE(ReadAll(m_dist + QStringLiteral("/DeskHost")),
             DistributionContents().value("DeskHost"));
    // The packed source stays beside the file unpacked from it.
    QVERIFY(QFileInfo::exists(m_dist + QStringLiteral("/DeskHos_")));
}

// Maps each expander result code to the engine's message. An unknown code (-8) gets the write
// message. When the expander passes the system's reason, that reason follows a colon and takes the
// place of the "(is the disk full?)" hint.
void tst_InstallEngine::copyFailures_data()
{
    QTest::addColumn<qint64>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("said"); // by the system, through the expander
    // The engine's source folder "/dist/" plus the entry; the fake expander never opens it.
    const QString source = QStringLiteral("/dist/file.jp_");
    // The entry "file.jp_" turns into "file.jpg" through the ".jp_" rule.
    const QString target = QStringLiteral("/target/file.jpg");
    QTest::newRow("source cannot be opened")
        << qint64(ILzExpander::LZERROR_BADINHANDLE) << "Cannot access " + source << QString();
    QTest::newRow("target cannot be opened")
        << qint64(ILzExpander::LZERROR_BADOUTHANDLE) << "Cannot access " + target << QString();
    QTest::newRow("damaged") << qint64(ILzExpander::LZERROR_READ) << "File is corrupt: " + source
                             << QString();
    QTest::newRow("write failed") << qint64(ILzExpander::LZERROR_WRITE)
                                  << "Cannot write file " + target + " (is the disk full?)"
                                  << QString();
    QTest::newRow("no memory") << qint64(ILzExpander::LZERROR_GLOBALLOC)
                               << "Cannot copy file " + target << QString();
    QTest::newRow("unpacks past the bound")
        << qint64(ILzExpander::LZERROR_TOOLARGE)
        << "File is corrupt: " + source +
               " (it would unpack to more than 256 MB, more than any file of Glimmerbox)"
        << QString();
    QTest::newRow("in use") << qint64(ILzExpander::LZERROR_GLOBLOCK)
                            << "File is in use. Cannot copy " + target << QString();
    QTest::newRow("unknown") << qint64(-8) << "Cannot write file " + target + " (is the disk full?)"
                             << QString();
    QTest::newRow("target cannot be opened, with the reason")
        << qint64(ILzExpander::LZERROR_BADOUTHANDLE)
        << "Cannot access " + target + ": Permission denied"
        << "Permission denied";
    QTest::newRow("write failed, with the reason")
        << qint64(ILzExpander::LZERROR_WRITE)
        << "Cannot write file " + target + ": No space left on device"
        << "No space left on device";
}

void tst_InstallEngine::copyFailures()
{
    QFETCH(qint64, result);
    QFETCH(QString, message);
    QFETCH(QString, said);
    // Returns the row's code from every copy and passes the row's reason along with any failure
    // code.
    CFakeExpander expander;
    expander.result = result;
    expander.reason = said;
    CInstallEngine engine(expander, m_shell, QStringLiteral("/dist/"), QString());
    // No folder is made: the target is only named.
    engine.SetTarget(QStringLiteral("/target"));
    QString error;
    // The fake's GetExpandedName gives file.jpg, so the message names the target under that name.
    QVERIFY(!engine.ExpandFile(QStringLiteral("file.jp_"), &error));
    QCOMPARE(error, message);
}

// Covers three failures in turn: a missing source, a damaged packed file, and a folder blocking
// the target name.
void tst_InstallEngine::expandFailures()
{
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString target = Path(QStringLiteral("install"));
    QVERIFY(engine.SetTarget(target));

    QString error;
    // A missing source is reported as an expansion failure naming the source path.
    QVERIFY(!engine.ExpandFile(QStringLiteral("Missing.do_"), &error));
    QCOMPARE(error, "Could not expand file " + m_dist + "/Missing.do_");

    // Losing its last 3 bytes makes the packed file unreadable to the expander.
    QVERIFY(WriteAll(m_dist + QStringLiteral("/Order.do_"),
                     ReadAll(m_dist + QStringLiteral("/Order.do_")).chopped(3)));
    QVERIFY(!engine.ExpandFile(QStringLiteral("Order.do_"), &error));
    QCOMPARE(error, "File is corrupt: " + m_dist + "/Order.do_");
    // A corrupt source leaves nothing under the installed name.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/Order.doc")));

    // A folder where the file should go: the target cannot be written.
    QVERIFY(QDir().mkpath(target + QStringLiteral("/Readme.txt")));
    QVERIFY(!engine.ExpandFile(QStringLiteral("Readme.txt"), &error));
    QCOMPARE(error, "Cannot access " + target + "/Readme.txt: a folder stands in its place");
}

// A distribution built where the Wayland shell plugin could not be made
// installs all the rest and says what it left out.
void tst_InstallEngine::supportFileMayBeLeftOut()
{
    // Only this support file is removed; every other file of the distribution is still present.
    QVERIFY(QFile::remove(m_dist + QStringLiteral("/libglimmerbox-layer-shell.so")));
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    QStringList steps;
    QString error;
    QVERIFY2(Install(
                 engine, folder, [&steps](const QString& step) { steps.append(step); }, &error),
             qPrintable(error));
    // The step names the file by its sub-folder and says why it was left out.
    QVERIFY(steps.contains(QStringLiteral("Left out wayland-shell-integration/"
                                          "libglimmerbox-layer-shell.so: this distribution was "
                                          "built without it")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/DeskHost")));
    // The sub-folder for the support file is not created either.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/wayland-shell-integration")));
}

void tst_InstallEngine::install()
{
    // The fourth argument appears below as the third background record, shown as "System
    // Backgrounds".
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'),
                          QStringLiteral("/usr/share/backgrounds"));
    const QString folder = Path(QStringLiteral("home/.local/share/DeskReel"));
    QStringList steps;
    QString error;
    QVERIFY2(Install(
                 engine, folder, [&steps](const QString& step) { steps.append(step); }, &error),
             qPrintable(error));

    const QHash<QString, QByteArray> contents = DistributionContents();
    // The seven program files land directly in the folder.
    for (const QString& name : {"DeskReel", "ReelUtil.dll", "DeskReel.hlp", "Order.doc",
                                "Readme.txt", "DeskReel.cnt", "DeskHost"})
        QCOMPARE(ReadAll(folder + QLatin1Char('/') + name), contents.value(name));
    // Samples land in the sub-folders named by their entries, each with the content of its own
    // file name.
    for (const QString& sample : {"Bkgnds1/bkgnd1.jpg", "Bkgnds1/turtle.gif", "Bkgnds2/beach.jpg",
                                  "WFalls/Water3.jpg", "Sunsets/Sunset1.jpg", "Nature/Sheep.jpg"})
        QCOMPARE(ReadAll(folder + QLatin1Char('/') + sample),
                 contents.value(QFileInfo(sample).fileName()));
    QCOMPARE(QDir(folder + QStringLiteral("/Nature")).entryList(QDir::Files).size(), 5);
    const QString plugin = QStringLiteral("libglimmerbox-layer-shell.so");
    QCOMPARE(ReadAll(folder + QStringLiteral("/wayland-shell-integration/") + plugin),
             contents.value(plugin));
    // 7 program files, 26 samples and 1 support file, each reported as installed (34 steps), then
    // the folder-list step and one more step after it.
    QCOMPARE(steps.size(), 7 + 26 + 1 + 2);
    QCOMPARE(steps.first(), "Installed DeskRee_ in " + folder);
    // Index 34 is the first step after the 34 installed files.
    QCOMPARE(steps.at(7 + 26 + 1), "Wrote the folder lists in " + folder);

    // Folder paths are stored in the lists as UTF-8 bytes.
    const QByteArray f = folder.toUtf8();
    // The photo list holds three records in this order; the WFalls folder is shown as Waterfalls.
    QCOMPARE(ReadAll(folder + QStringLiteral("/Photos.dat")),
             ListBytes({{f + "/Sunsets", "Sunsets"},
                        {f + "/Nature", "Nature"},
                        {f + "/WFalls", "Waterfalls"}}));
    const QByteArray backgrounds = ListBytes({{f + "/Bkgnds1", "Light Patterns"},
                                              {f + "/Bkgnds2", "Dark Patterns"},
                                              {"/usr/share/backgrounds", "System Backgrounds"}});
    QCOMPARE(ReadAll(folder + QStringLiteral("/BkGnds.dat")), backgrounds);

    const QString name = QStringLiteral("Glimmerbox Wallpaper Wizard.desktop");
    // The same launcher goes to the desktop and to the menu. Each must pass validation and be
    // executable, its Exec value must decode to the installed program, and its icon is named by a
    // theme name rather than a path.
    for (const QString& place : {m_shell.desktop, m_shell.programs}) {
        const QString entry = place + QLatin1Char('/') + name;
        bool ran = false;
        QCOMPARE(ValidateDesktopEntry(entry, ran), QString());
        QVERIFY(ran);
        QVERIFY(QFileInfo(entry).isExecutable());
        QCOMPARE(ExecProgram(EntryValue(entry, QStringLiteral("Exec"))), folder + "/DeskReel");
        QCOMPARE(EntryValue(entry, QStringLiteral("Icon")), "glimmerbox-wallpaper-wizard");
    }
    // Only the desktop launcher is trusted; the menu launcher is not.
    QCOMPARE(m_shell.trusted, QStringList{m_shell.desktop + QLatin1Char('/') + name});
    // XFCE's mark is a checksum: made of anything but the final bytes, it
    // would not hold.
    QCOMPARE(m_shell.trustedBytes, QByteArrayList{ReadAll(m_shell.trusted.first())});
    // The icon the launchers name is written as an SVG into the icon place.
    QVERIFY(ReadAll(m_shell.icons + "/glimmerbox-wallpaper-wizard.svg").contains("<svg"));

    // A second installation replaces the lists and leaves the settings alone.
    const QByteArray settings = "the user's last run";
    // A settings file of the user's, which the second installation must not touch.
    QVERIFY(WriteAll(folder + QStringLiteral("/lastrn.dat"), settings));
    // A list the user changed, which the second installation must rewrite.
    QVERIFY(WriteAll(folder + QStringLiteral("/BkGnds.dat"), ListBytes({{"/mine", "Mine"}})));
    CInstallEngine again(m_expander, m_shell, m_dist + QLatin1Char('/'),
                         QStringLiteral("/usr/share/backgrounds"));
    QVERIFY(Install(again, folder));
    QCOMPARE(ReadAll(folder + QStringLiteral("/BkGnds.dat")), backgrounds);
    QCOMPARE(ReadAll(folder + QStringLiteral("/lastrn.dat")), settings);
}

void tst_InstallEngine::installTellsOnlyFilesInPlace_data()
{
    // Counts: "Order.do_" is the fourth program file, so 3 installs are reported before it.
    // "Water2.jp_" comes after 7 program files and 16 samples, giving 23.
    QTest::addColumn<QString>("broken"); // removed from the distribution; empty for none
    QTest::addColumn<int>("installed");  // the files told as installed
    QTest::newRow("complete") << QString() << 7 + 26 + 1;
    QTest::newRow("a program file missing") << "Order.do_" << 3;
    QTest::newRow("a sample missing") << "Water2.jp_" << 7 + 16;
}

void tst_InstallEngine::installTellsOnlyFilesInPlace()
{
    QFETCH(QString, broken);
    QFETCH(int, installed);
    if (!broken.isEmpty())
        QVERIFY(QFile::remove(m_dist + QLatin1Char('/') + broken));
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    const QHash<QString, QByteArray> contents = DistributionContents();
    // Captures the distributed name and the folder it was installed into.
    const QRegularExpression told(QStringLiteral("^Installed (\\S+) in (.+)$"));
    QStringList steps;
    QStringList missing; // told as installed while not whole under its name
    // The check runs at the moment each step is reported. A file reported before it is complete
    // under its final name shows up in missing.
    Install(engine, folder, [&](const QString& step) {
        steps.append(step);
        const QRegularExpressionMatch match = told.match(step);
        if (!match.hasMatch())
            return;
        const QString name = CInstallEngine::InstalledName(match.captured(1));
        if (ReadAll(match.captured(2) + QLatin1Char('/') + name) != contents.value(name))
            missing.append(name);
    });
    QCOMPARE(missing, QStringList());
    QCOMPARE(steps.filter(told).size(), installed);
    // A failure is told after the files that went in before it.
    if (!broken.isEmpty())
        QCOMPARE(steps.at(installed), "Could not expand file " + m_dist + '/' + broken);
    // No file written on the way is left beside the installed ones.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        QVERIFY2(!files.next().section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')),
                 qPrintable(files.filePath()));
}

void tst_InstallEngine::stagedFileTakesItsNameOnlyWhenCommitted()
{
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString target = Path(QStringLiteral("install"));
    QVERIFY(engine.SetTarget(target));
    QVERIFY(WriteAll(target + QStringLiteral("/Readme.txt"), "an older read-me"));
    // Staging writes the new content without touching the final name.
    QVERIFY(engine.StageFile(QStringLiteral("Readme.txt")));
    QVERIFY(engine.StageFile(QStringLiteral("DeskRee_")));
    // A crash now would find the older file and no program.
    QCOMPARE(ReadAll(target + QStringLiteral("/Readme.txt")), QByteArray("an older read-me"));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/DeskReel")));

    // CommitFiles puts both staged files in place at once, and the program gets its run bit then.
    QVERIFY(engine.CommitFiles());
    const QHash<QString, QByteArray> contents = DistributionContents();
    QCOMPARE(ReadAll(target + QStringLiteral("/Readme.txt")), contents.value("Readme.txt"));
    QCOMPARE(ReadAll(target + QStringLiteral("/DeskReel")), contents.value("DeskReel"));
    QVERIFY(QFileInfo(target + QStringLiteral("/DeskReel")).isExecutable());

    // An engine that ends before committing leaves nothing behind.
    {
        // Destroyed at the end of this block without committing, which must remove its staged
        // file.
        CInstallEngine unfinished(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
        QVERIFY(unfinished.SetTarget(target));
        QVERIFY(unfinished.StageFile(QStringLiteral("Order.do_")));
    }
    // Hidden files are listed too, so a staged file left behind would show up here.
    QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("DeskReel"), QStringLiteral("Readme.txt")}));
}

void tst_InstallEngine::installStopsAtFirstFailure_data()
{
    // In each row, notExpanded is the file that comes right after the broken one in the
    // installation order.
    QTest::addColumn<QString>("broken");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("notExpanded");
    QTest::newRow("damaged program file")
        << "ReelUtil.dl_" << true << "File is corrupt: %1/ReelUtil.dl_"
        << "DeskReel.hlp";
    QTest::newRow("missing program file")
        << "DeskReel.hlp" << false << "Could not expand file %1/DeskReel.hlp"
        << "Order.doc";
    QTest::newRow("missing sample") << "patio.jp_" << false << "Could not expand file %1/patio.jp_"
                                    << "Bkgnds2/pink.jpg";
}

void tst_InstallEngine::installStopsAtFirstFailure()
{
    QFETCH(QString, broken);
    QFETCH(bool, truncate);
    QFETCH(QString, message);
    QFETCH(QString, notExpanded);
    const QString path = m_dist + QLatin1Char('/') + broken;
    // The first 40 bytes keep the start of the packed file but not the whole of it, which the
    // expander reports as corrupt.
    if (truncate)
        QVERIFY(WriteAll(path, ReadAll(path).left(40)));
    else
        QVERIFY(QFile::remove(path));

    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    QString error;
    QVERIFY(!Install(engine, folder, InstallReport(), &error));
    QCOMPARE(error, message.arg(m_dist));
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + notExpanded));
    // A sample late in the order is absent too, which shows the installation stopped rather than
    // skipping the broken file.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Nature/Sheep.jpg")));
    // The lists are written all the same; the launchers are not made.
    QCOMPARE(ReadAll(folder + QStringLiteral("/Photos.dat")).size(), 6 + 3 * 324);
    QCOMPARE(QDir(m_shell.desktop).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(m_shell.programs).entryList(QDir::Files), QStringList());
}

// Each row replaces one distribution file with content that does not unpack to the expected
// installed name.
void tst_InstallEngine::fileNotUnpackingToItsNameIsCorrupt_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("installed");
    QByteArray badSignature = CSzddPacker::Pack("\x7F"
                                                "ELF program",
                                                'l');
    // Byte 1 of the packed file's signature is overwritten.
    badSignature[1] = 'Y';
    QTest::newRow("program, broken signature") << "DeskRee_" << badSignature << "DeskReel";
    QTest::newRow("host, empty") << "DeskHos_" << QByteArray() << "DeskHost";
    // The name byte '.' does not restore the last letter 'l' of DeskReel.
    QTest::newRow("program, name byte '.'") << "DeskRee_"
                                            << CSzddPacker::Pack("\x7F"
                                                                 "ELF program",
                                                                 '.')
                                            << "DeskReel";
    // 'x' instead of the 'l' that ReelUtil.dll ends in.
    QTest::newRow("library, another name byte")
        << "ReelUtil.dl_" << CSzddPacker::Pack("library", 'x') << "ReelUtil.dll";
    // Raw bytes under a packed name, not packed at all.
    QTest::newRow("sample, not packed") << "patio.jp_" << QByteArray("JFIF picture") << "patio.jpg";
}

void tst_InstallEngine::fileNotUnpackingToItsNameIsCorrupt()
{
    QFETCH(QString, broken);
    QFETCH(QByteArray, content);
    QFETCH(QString, installed);
    const QString source = m_dist + QLatin1Char('/') + broken;
    QVERIFY(WriteAll(source, content));

    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    QString error;
    QVERIFY(!Install(engine, folder, InstallReport(), &error));
    QCOMPARE(error, "File is corrupt: " + source + " (it does not unpack to " + installed + ")");
    // Neither under its own name nor under any other.
    QCOMPARE(QDirIterator(folder, {broken, installed, installed.chopped(1) + '*'}, QDir::Files,
                          QDirIterator::Subdirectories)
                 .hasNext(),
             false);
}

// Each row blocks one list with a folder of the same name and may also break the distribution. In
// every row, the other list must still be written.
void tst_InstallEngine::listsNotWritten_data()
{
    QTest::addColumn<QString>("blocked"); // the list a folder stands in the way of
    QTest::addColumn<QString>("broken");  // a distribution file removed, or none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written"); // the other list, written all the same
    QTest::newRow("photo list") << "Photos.dat"
                                << ""
                                << "Cannot write the folder list {folder}/Photos.dat: "
                                   "not a regular file"
                                << "BkGnds.dat";
    QTest::newRow("background list") << "BkGnds.dat"
                                     << ""
                                     << "Cannot write the folder list {folder}/BkGnds.dat: "
                                        "not a regular file"
                                     << "Photos.dat";
    // The first failure is the one the user is told about.
    QTest::newRow("after a missing sample") << "Photos.dat"
                                            << "patio.jp_"
                                            << "Could not expand file {dist}/patio.jp_"
                                            << "BkGnds.dat";
}

void tst_InstallEngine::listsNotWritten()
{
    QFETCH(QString, blocked);
    QFETCH(QString, broken);
    QFETCH(QString, message);
    QFETCH(QString, written);
    const QString folder = Path(QStringLiteral("install"));
    message.replace(QLatin1String("{folder}"), folder).replace(QLatin1String("{dist}"), m_dist);
    // A folder where the list file would go.
    QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + blocked));
    if (!broken.isEmpty())
        QVERIFY(QFile::remove(m_dist + QLatin1Char('/') + broken));

    // With a system folder, so that each list that is written has three records.
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'),
                          QStringLiteral("/usr/share/backgrounds"));
    QStringList steps;
    QString error;
    QVERIFY(!Install(
        engine, folder, [&steps](const QString& step) { steps.append(step); }, &error));
    // In the third row, the returned error stays the expansion failure, even though a list also
    // failed later.
    QCOMPARE(error, message);
    // The report says the lists were not written, and why, as its last step.
    QVERIFY(!steps.contains("Wrote the folder lists in " + folder));
    // The report still ends with the list failure.
    QVERIFY2(steps.last().startsWith("Cannot write the folder list " + folder + '/' + blocked),
             qPrintable(steps.last()));
    // The blocking folder is left as it was.
    QVERIFY(QFileInfo(folder + QLatin1Char('/') + blocked).isDir());
    QCOMPARE(ReadAll(folder + QLatin1Char('/') + written).size(), 6 + 3 * 324);
    // An installation that failed makes no launchers.
    QCOMPARE(QDir(m_shell.desktop).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(m_shell.programs).entryList(QDir::Files), QStringList());
}

// Covers an empty desktop place, no writable place at all, and an empty icon place.
void tst_InstallEngine::shortcutPlaces()
{
    const QString folder = Path(QStringLiteral("install"));
    // Only the menu: still a success.
    m_shell.desktop.clear();
    // The desktop place is empty here, so only the menu launcher can be made.
    CInstallEngine menuOnly(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    QVERIFY(Install(menuOnly, folder));
    QVERIFY(QFileInfo::exists(m_shell.programs + "/Glimmerbox Wallpaper Wizard.desktop"));
    // Nothing is trusted because no desktop launcher was made.
    QCOMPARE(m_shell.trusted, QStringList());

    // Neither place can be written: the two shortcut lines.
    m_shell.programs = Path(QStringLiteral("no/such/folder"));
    CInstallEngine none(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    QString error;
    QVERIFY(!Install(none, folder, InstallReport(), &error));
    // The whole error is these two lines, each ending in a line break.
    QCOMPARE(error, QStringLiteral("Unable to add shortcuts to desktop\n"
                                   "You may need to do this manually\n"));
    // A missing icon place costs the icon only.
    m_shell.programs = Path(QStringLiteral("applications"));
    m_shell.icons.clear();
    CInstallEngine noIcon(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    // One launcher, in the menu, because the desktop place is still empty.
    QCOMPARE(noIcon.CreateShortcuts("DeskReel", "Glimmerbox Wallpaper Wizard"), 1);
    // The Icon key is left out entirely, so EntryValue finds nothing.
    QCOMPARE(EntryValue(m_shell.programs + "/Glimmerbox Wallpaper Wizard.desktop", "Icon"),
             QString());
}

void tst_InstallEngine::untrustedLauncherStillCounts()
{
    // A session without GVfs cannot keep the trust marks; the launcher then
    // asks before it starts, and the installation goes on.
    m_shell.trustFailure = QStringLiteral("Operation not supported");
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    // The engine logs a warning that ends with the shell's reason; the test fails if that warning
    // is not emitted.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("will ask before it starts: "
                                                           "Operation not supported$")));
    // Both launchers still count despite the trust failure.
    QCOMPARE(engine.CreateShortcuts("DeskReel", "Glimmerbox Wallpaper Wizard"), 2);
    const QString link = m_shell.desktop + "/Glimmerbox Wallpaper Wizard.desktop";
    // Trust was still attempted, on the desktop launcher only.
    QCOMPARE(m_shell.trusted, QStringList{link});
    QVERIFY(QFileInfo(link).isExecutable());
}

void tst_InstallEngine::linksInTheWayAreReplaced_data()
{
    // Where the link stands: {install} is the install folder, {desktop} and
    // {menu} the launcher places.
    QTest::addColumn<QString>("planted");
    // Each row is a place the installation writes to.
    QTest::newRow("read-me") << "{install}/Readme.txt";
    QTest::newRow("host program") << "{install}/DeskHost";
    QTest::newRow("sample picture") << "{install}/Nature/Sheep.jpg";
    QTest::newRow("folder list") << "{install}/Photos.dat";
    QTest::newRow("desktop launcher") << "{desktop}/Glimmerbox Wallpaper Wizard.desktop";
    QTest::newRow("menu launcher") << "{menu}/Glimmerbox Wallpaper Wizard.desktop";
    QTest::newRow("launchers' icon") << "{icons}/glimmerbox-wallpaper-wizard.svg";
}

void tst_InstallEngine::linksInTheWayAreReplaced()
{
    QFETCH(QString, planted);
    const QString folder = Path(QStringLiteral("install"));
    // Expands the placeholders into this test's real paths.
    planted.replace(QLatin1String("{install}"), folder)
        .replace(QLatin1String("{desktop}"), m_shell.desktop)
        .replace(QLatin1String("{menu}"), m_shell.programs)
        .replace(QLatin1String("{icons}"), m_shell.icons);
    // The file the planted link points at, outside every folder the installation writes.
    const QString victim = Path(QStringLiteral("victim"));
    const QByteArray secret = "not the installer's to change";
    QVERIFY(WriteAll(victim, secret));
    // The victim is set to owner read and write so that its permissions can be compared exactly
    // after the installation.
    QVERIFY(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QFileDevice::Permissions permissions = QFile::permissions(victim);
    QVERIFY(QDir().mkpath(CInstallEngine::FolderPart(planted)));
    // The symbolic link stands where the installation will write.
    QVERIFY(QFile::link(victim, planted));

    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    QString error;
    QVERIFY2(Install(engine, folder, InstallReport(), &error), qPrintable(error));
    // Neither the victim's content nor its permissions changed.
    QCOMPARE(ReadAll(victim), secret);
    QCOMPARE(QFile::permissions(victim), permissions);
    // The link was replaced by a regular file holding the installation's own content.
    QVERIFY(!QFileInfo(planted).isSymLink());
    QVERIFY(QFileInfo(planted).isFile());
    QVERIFY(ReadAll(planted) != secret);
}

// Each row names a distribution file to replace with a link, and the path it would have been
// installed to.
void tst_InstallEngine::linkInDistributionIsCorrupt_data()
{
    QTest::addColumn<QString>("linked");
    QTest::addColumn<QString>("installed");
    QTest::newRow("plain file") << "Readme.txt"
                                << "Readme.txt";
    QTest::newRow("packed program") << "DeskHos_"
                                    << "DeskHost";
    QTest::newRow("sample picture") << "patio.jp_"
                                    << "Bkgnds2/patio.jpg";
}

void tst_InstallEngine::linkInDistributionIsCorrupt()
{
    QFETCH(QString, linked);
    QFETCH(QString, installed);
    // The link points at a good file of the same kind outside the distribution.
    const QString outside = Path(QStringLiteral("outside"));
    const QString source = m_dist + QLatin1Char('/') + linked;
    // The real file moves outside the distribution, and a link to it takes its name.
    QVERIFY(QFile::rename(source, outside));
    QVERIFY(QFile::link(outside, source));

    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString folder = Path(QStringLiteral("install"));
    QString error;
    QVERIFY(!Install(engine, folder, InstallReport(), &error));
    // The content is good, but the link alone makes the file count as corrupt.
    QCOMPARE(error, "File is corrupt: " + source + " (a link, not a file of the distribution)");
    // Nothing is installed under the name.
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + installed));
}

void tst_InstallEngine::launcherEscaping_data()
{
    // In each row, launchers is the number of launchers expected; 0 means the folder itself is
    // refused.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("launchers");
    QTest::newRow("blanks") << "my programs/Desk Reel" << 2;
    QTest::newRow("quotes") << "it's \"here\"" << 2;
    QTest::newRow("dollar and backquote") << "$HOME`id`" << 2;
    // A literal backslash pair as well as single backslashes, so both escaping passes are
    // exercised.
    QTest::newRow("backslash") << "back\\slash\\\\s" << 2;
    QTest::newRow("all but per cent") << "a b'\"$\\`;=#[x]" << 2;
    // GLib looks for the program before it turns "%%" into '%': a launcher
    // there would never start, so the folder is refused before anything is
    // installed into it.
    QTest::newRow("per cent") << "100%u %f" << 0;
    QTest::newRow("all of them") << "a b'\"$%\\`;=#[x]" << 0;
}

void tst_InstallEngine::launcherEscaping()
{
    QFETCH(QString, folder);
    QFETCH(int, launchers);
    CInstallEngine engine(m_expander, m_shell, m_dist + QLatin1Char('/'), QString());
    const QString target = Path(folder);
    // The folder exists beforehand, so a refusal can only come from its name.
    QVERIFY(QDir().mkpath(target));
    if (launchers == 0) {
        QString error;
        // The refusal comes from SetTarget, before any file is installed.
        QVERIFY(!engine.SetTarget(target, &error));
        QVERIFY2(error.startsWith(QLatin1String("No launcher can start a program in the folder")),
                 qPrintable(error));
        return;
    }
    QVERIFY(engine.SetTarget(target));
    // Returns the number of launchers made.
    QCOMPARE(engine.CreateShortcuts("DeskReel", "Glimmerbox Wallpaper Wizard"), launchers);
    for (const QString& place : {m_shell.desktop, m_shell.programs}) {
        const QString entry = place + "/Glimmerbox Wallpaper Wizard.desktop";
        QCOMPARE(QFileInfo::exists(entry), launchers > 0);
        if (launchers == 0)
            continue;
        bool ran = false;
        QCOMPARE(ValidateDesktopEntry(entry, ran), QString());
        QVERIFY(ran);
        // Decoding the Exec value gives back the exact folder with every special character it
        // holds.
        QCOMPARE(ExecProgram(EntryValue(entry, QStringLiteral("Exec"))), target + "/DeskReel");
    }
}

QTEST_GUILESS_MAIN(tst_InstallEngine)
#include "tst_InstallEngine.moc"

/*
 * Tests how the settings store finds each data file's path. It takes a Files override from the
 * profile when it names an existing folder, else the program folder. For a system install it uses
 * a per-user data folder that is seeded with sample lists when it is made. The tests also check
 * the warnings each fallback returns, the reading of typed machine values, and the INI-backed
 * profile and machine store. init gives each test fresh fakes and no shown warnings. Resolve
 * gathers every resolution's warnings into m_shown, so a test can count them across calls.
 */
#include "platform/settings/CIniMachineStore.h"
#include "platform/settings/CIniUserProfile.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedFolders.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CSampleListSeeder.h"
#include "wizard/store/CSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void dataFilePathWithoutOverride();
    void dataFilePathOverride_data();
    void dataFilePathOverride();
    void invalidOverrideFolderIsResetOnce_data();
    void invalidOverrideFolderIsResetOnce();
    void invalidOverrideInAReadOnlyProfile();
    void unwritableProgramFolder();
    void systemInstallKeepsFilesInTheDataFolder_data();
    void systemInstallKeepsFilesInTheDataFolder();
    void dataFolderIsSeededOnlyWhenMade();
    void eachUserHasOwnLists();
    void dataFolderInTheWay();
    void perUserInstallThatCannotBeWritten();
    void machineString_data();
    void machineString();
    void machineNumber_data();
    void machineNumber();
    void machineUnsigned_data();
    void machineUnsigned();
    void profileFoldersWithCommasAndSemicolons();
    void iniMachineStore_data();
    void iniMachineStore();

private:
    // Ends in a slash, so a file name is appended directly; init makes the folder.
    QString ProgramFolder() const { return m_dir.path() + QStringLiteral("/prog/"); }
    // A program folder that cannot be written, even by root: a file is
    // where the folder should be.
    QString BlockedProgramFolder();
    // Points XDG_DATA_HOME at `home` and returns the user's data folder
    // there, as the wizard finds it.
    static QString DataFolderIn(const QString& home);
    // The folder paths of the list file `path`, as "path|name" lines.
    // The data file's path; its warnings join m_shown.
    QString Resolve(CSettingsStore& store, const QString& valueName, const QString& fileName)
    {
        const CSettingsStore::CDataFile file = store.GetDataFilePath(valueName, fileName);
        // Appended, not replaced, so the reset-once and read-only tests can count warnings over
        // two resolutions.
        m_shown += file.warnings;
        return file.strPath;
    }

    QTemporaryDir m_dir;
    const QString m_strSamples = QStringLiteral("/usr/share/glimmerbox/samples");
    // Seeds a newly made data folder: the photo and background lists expected below name folders
    // under m_strSamples and the system backgrounds folder.
    const CSampleListSeeder m_seeder{m_strSamples, QStringLiteral("/usr/share/backgrounds")};
    CFakeMachineStore m_machine;
    CFakeUserProfile m_profile;
    // Every warning the store returned, in order, as the wizard shows them.
    QStringList m_shown;
};

void TestSettingsStore::init()
{
    QVERIFY(m_dir.isValid());
    // m_dir lives as long as the test object, so prog may already exist from an earlier test;
    // mkpath succeeds then too.
    QDir(m_dir.path()).mkpath(QStringLiteral("prog"));
    // Fresh fakes, so overrides, refused writes and write counts from one test never reach the
    // next.
    m_machine = CFakeMachineStore();
    m_profile = CFakeUserProfile();
    m_shown.clear();
}

void TestSettingsStore::dataFilePathWithoutOverride()
{
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    const QString path = Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat"));
    // With no Files/LastRun override, the store falls back to the program folder.
    QCOMPARE(path, ProgramFolder() + QStringLiteral("lastrn.dat"));
    // Resolving the path creates the file, empty.
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFile(path).size(), 0);
    QVERIFY(m_shown.isEmpty());
}

void TestSettingsStore::dataFilePathOverride_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("trailing slash") << QStringLiteral("/");
    QTest::newRow("no trailing slash") << QString();
}

void TestSettingsStore::dataFilePathOverride()
{
    QFETCH(QString, suffix);
    const QString data = m_dir.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    // The fake profile's keys are group and value joined by a slash, so WebPage's override is read
    // from Files/WebPage.
    m_profile.values.insert(QStringLiteral("Files/WebPage"), data + suffix);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    // Both rows must give exactly one slash before the file name: data/ and data each resolve to
    // data/DskMain.htm.
    QCOMPARE(Resolve(store, QStringLiteral("WebPage"), QStringLiteral("DskMain.htm")),
             data + QStringLiteral("/DskMain.htm"));
    QVERIFY(m_shown.isEmpty());
}

void TestSettingsStore::invalidOverrideFolderIsResetOnce_data()
{
    QTest::addColumn<QString>("folder");
    // Never made under m_dir, so the override names a missing folder.
    QTest::newRow("missing folder") << QStringLiteral("/gone");
    // "/PROG" is not the program folder "/prog" here: it does not exist.
    QTest::newRow("differs only in case") << QStringLiteral("/PROG");
}

void TestSettingsStore::invalidOverrideFolderIsResetOnce()
{
    QFETCH(QString, folder);
    // The override falls back to the program folder with one warning, and is emptied in the
    // profile so that later calls find no override.
    m_profile.values.insert(QStringLiteral("Files/LastRun"), m_dir.path() + folder);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             ProgramFolder() + QStringLiteral("lastrn.dat"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].startsWith(
        QStringLiteral("A registry setting for the Glimmerbox program is invalid.")));
    // Emptied, not deleted, and the next resolution is silent.
    QVERIFY(m_profile.values.contains(QStringLiteral("Files/LastRun")));
    QCOMPARE(m_profile.values.value(QStringLiteral("Files/LastRun")), QString());
    // Another file under the same value name: with the setting now empty, no second warning joins
    // m_shown.
    Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    QCOMPARE(m_shown.size(), 1);
}

void TestSettingsStore::invalidOverrideInAReadOnlyProfile()
{
    // The override cannot be reset: the program folder serves all the same,
    // and every resolution tells the user, since the setting stays wrong.
    const QString gone = m_dir.path() + QStringLiteral("/gone");
    m_profile.values.insert(QStringLiteral("Files/LastRun"), gone);
    // The fake refuses every write, so the reset fails and the stored value stays as it was.
    m_profile.refuseWrites = true;
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             ProgramFolder() + QStringLiteral("lastrn.dat"));
    QCOMPARE(m_profile.values.value(QStringLiteral("Files/LastRun")), gone);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat")),
             ProgramFolder() + QStringLiteral("Photos.dat"));
    // One warning for each resolution: two calls, two warnings.
    QCOMPARE(m_shown.size(), 2);
}

void TestSettingsStore::unwritableProgramFolder()
{
    // A file where the folder should be cannot be written, even by root.
    const QString blocked = m_dir.path() + QStringLiteral("/blocked");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The trailing slash makes the file look like any program folder; the store still returns a
    // path inside it.
    CSettingsStore store(blocked + QLatin1Char('/'), m_machine, m_profile);
    const QString path = Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat"));
    QCOMPARE(path, blocked + QStringLiteral("/lastrn.dat"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].startsWith(
        QStringLiteral("There is a problem writing to the application directory.")));
    // A program-folder problem makes no profile write.
    QCOMPARE(m_profile.writes, 0);
    // Every resolution tells the user again.
    Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    QCOMPARE(m_shown.size(), 2);
}

// Returns an empty string when the file cannot be made, which every caller checks before use;
// WriteOnly truncates a file left by an earlier test.
QString TestSettingsStore::BlockedProgramFolder()
{
    const QString blocked = m_dir.path() + QStringLiteral("/blocked");
    QFile file(blocked);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    return blocked + QLatin1Char('/');
}

QString TestSettingsStore::DataFolderIn(const QString& home)
{
    // Changes the variable for the whole process, so each call moves where later DefaultDataFolder
    // calls look.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    return CSettingsStore::DefaultDataFolder(QStringLiteral("DeskReel"));
}

// Each row gives a data file name and the folders its seeded list must hold; lastrn.dat lists
// none, so only its existence is checked.
void TestSettingsStore::systemInstallKeepsFilesInTheDataFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("listed");
    const QString samples = m_strSamples;
    QTest::newRow("last run") << QStringLiteral("lastrn.dat") << QStringList();
    QTest::newRow("photo list") << QStringLiteral("Photos.dat")
                                << QStringList{samples + QStringLiteral("/Sunsets|Sunsets"),
                                               samples + QStringLiteral("/Nature|Nature"),
                                               samples + QStringLiteral("/WFalls|Waterfalls")};
    QTest::newRow("background list")
        << QStringLiteral("BkGnds.dat")
        << QStringList{samples + QStringLiteral("/Bkgnds1|Light Patterns"),
                       samples + QStringLiteral("/Bkgnds2|Dark Patterns"),
                       QStringLiteral("/usr/share/backgrounds|System Backgrounds")};
}

void TestSettingsStore::systemInstallKeepsFilesInTheDataFolder()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, listed);
    // Blocked, so any use of the program folder would fail and bring a warning; the files must
    // land in the data folder.
    const QString program = BlockedProgramFolder();
    QVERIFY(!program.isEmpty());
    // The folder is made with its parents, as on a first login.
    const QTemporaryDir home;
    const QString data = DataFolderIn(home.path() + QStringLiteral("/.local/share"));
    QCOMPARE(data, home.path() + QStringLiteral("/.local/share/DeskReel"));
    CSettingsStore store(program, data, m_seeder, m_machine, m_profile);
    // The value name stays LastRun for every row; only the file name changes, and the path follows
    // it.
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), fileName), data + '/' + fileName);
    QVERIFY(m_shown.isEmpty());
    QVERIFY(QFile::exists(data + '/' + fileName));
    if (!listed.isEmpty())
        QCOMPARE(ListedFolders(data + '/' + fileName), listed);
    // Neither making nor seeding the data folder writes to the profile.
    QCOMPARE(m_profile.writes, 0);
}

// Seeding happens only when the store makes the data folder. A later store over an existing folder
// keeps the saved Photos.dat and does not bring back the removed BkGnds.dat, which resolves to a
// new empty file.
void TestSettingsStore::dataFolderIsSeededOnlyWhenMade()
{
    const QString program = BlockedProgramFolder();
    QVERIFY(!program.isEmpty());
    const QTemporaryDir home;
    const QString data = DataFolderIn(home.path());
    CSettingsStore store(program, data, m_seeder, m_machine, m_profile);
    const QString photos = Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    // The user's own list, and a list the user emptied, survive later starts.
    CFolderList mine;
    // Only the path is set and the file is not loaded, so Save replaces the three seeded folders
    // with this one entry.
    mine.SetFilePath(photos);
    QVERIFY(mine.Add("/home/ann/Pictures", "Mine", 0) == 0);
    QVERIFY(mine.Save());
    QFile::remove(data + QStringLiteral("/BkGnds.dat"));
    CSettingsStore later(program, data, m_seeder, m_machine, m_profile);
    QCOMPARE(Resolve(later, QStringLiteral("LastRun"), QStringLiteral("Photos.dat")), photos);
    QCOMPARE(ListedFolders(photos), QStringList{QStringLiteral("/home/ann/Pictures|Mine")});
    const QString backgrounds =
        Resolve(later, QStringLiteral("LastRun"), QStringLiteral("BkGnds.dat"));
    QCOMPARE(QFile(backgrounds).size(), 0);
    QVERIFY(m_shown.isEmpty());
}

// Two homes give two data folders, so removing a folder from the first user's list leaves the
// second user's three seeded entries untouched.
void TestSettingsStore::eachUserHasOwnLists()
{
    const QString program = BlockedProgramFolder();
    QVERIFY(!program.isEmpty());
    const QTemporaryDir homeOfAnn;
    const QString ann = DataFolderIn(homeOfAnn.path());
    CSettingsStore annStore(program, ann, m_seeder, m_machine, m_profile);
    const QString annList =
        Resolve(annStore, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    CFolderList list;
    QVERIFY(list.Load(annList));
    // RemovePath takes bytes, so the samples path is passed in its UTF-8 form.
    QVERIFY(list.RemovePath(m_strSamples.toUtf8() + "/Nature"));
    QVERIFY(list.Save());

    const QTemporaryDir homeOfBob;
    // DataFolderIn repoints XDG_DATA_HOME, so this store gets a folder under the second home.
    const QString bob = DataFolderIn(homeOfBob.path());
    CSettingsStore bobStore(program, bob, m_seeder, m_machine, m_profile);
    const QString bobList =
        Resolve(bobStore, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    QCOMPARE(bobList, bob + QStringLiteral("/Photos.dat"));
    QCOMPARE(ListedFolders(bobList).size(), 3);
    QCOMPARE(ListedFolders(annList).size(), 2);
    QVERIFY(m_shown.isEmpty());
}

// A plain file stands where the data folder should be. The store still returns a path in it, warns
// once with the could-not-save message naming the folder, and leaves the file as it is.
void TestSettingsStore::dataFolderInTheWay()
{
    const QString program = BlockedProgramFolder();
    QVERIFY(!program.isEmpty());
    const QTemporaryDir home;
    const QString data = DataFolderIn(home.path());
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CSettingsStore store(program, data, m_seeder, m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             data + QStringLiteral("/lastrn.dat"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY2(
        m_shown[0].startsWith(QStringLiteral("Glimmerbox could not save the file %1 (").arg(data)),
        qPrintable(m_shown[0]));
    // The program folder's warning is not the user's business here.
    QVERIFY(!m_shown[0].contains(QStringLiteral("application directory")));
    QVERIFY(QFileInfo(data).isFile());
}

void TestSettingsStore::perUserInstallThatCannotBeWritten()
{
    // A per-user install keeps its data in its program folder: no other
    // folder can stand in, and the user must learn that nothing is saved.
    const QString program = BlockedProgramFolder();
    QVERIFY(!program.isEmpty());
    // The data folder is the program folder less its trailing slash, the per-user case, so the
    // warning is the program folder's.
    CSettingsStore store(program, program.chopped(1), m_seeder, m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             program + QStringLiteral("lastrn.dat"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].startsWith(
        QStringLiteral("There is a problem writing to the application directory.")));
}

// The rows probe the length limit and the edge cases. A value of 149 bytes comes back whole, while
// 150 bytes gives the default. A zero byte ends the string. A present but empty value gives an
// empty string, not the default.
void TestSettingsStore::machineString_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << QByteArray() << false << QStringLiteral("*.jpg");
    QTest::newRow("set") << QByteArray("*.png") << true << QStringLiteral("*.png");
    QTest::newRow("empty") << QByteArray() << true << QString();
    QTest::newRow("149 bytes") << QByteArray(149, 'a') << true << QString(149, QLatin1Char('a'));
    QTest::newRow("150 bytes") << QByteArray(150, 'a') << true << QStringLiteral("*.jpg");
    QTest::newRow("zero inside") << QByteArray("*.gif\0junk", 10) << true
                                 << QStringLiteral("*.gif");
}

void TestSettingsStore::machineString()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, present);
    QFETCH(QString, expected);
    // A missing row stores nothing, so the default *.jpg comes back.
    if (present)
        m_machine.Set(QStringLiteral("Photos"), QStringLiteral("Mask"), stored);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(store.ReadMachineString(QStringLiteral("Photos"), QStringLiteral("Mask"),
                                     QStringLiteral("*.jpg")),
             expected);
}

// Values outside the int range, text and empty values all give the default 40000; zero, -7 and
// 2147483647 come back as stored.
void TestSettingsStore::machineNumber_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QByteArray() << false << 40000;
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("number") << QByteArray("12345") << true << 12345;
    QTest::newRow("negative") << QByteArray("-7") << true << -7;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("too large") << QByteArray("2147483648") << true << 40000;
    QTest::newRow("text") << QByteArray("lots") << true << 40000;
    QTest::newRow("empty") << QByteArray("") << true << 40000;
}

void TestSettingsStore::machineNumber()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, present);
    QFETCH(int, expected);
    if (present)
        m_machine.Set(QStringLiteral("Photos"), QStringLiteral("MinSize"), stored);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(store.ReadMachineNumber(QStringLiteral("Photos"), QStringLiteral("MinSize"), 40000),
             expected);
}

// Blanks around the digits are accepted. Any sign, even a plus, and text and values above
// 4294967295 give the default 40000. Values above the signed range still read whole.
void TestSettingsStore::machineUnsigned_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("zero") << QByteArray("0") << 0u;
    QTest::newRow("number") << QByteArray(" 12345 ") << 12345u;
    QTest::newRow("above 2 GiB") << QByteArray("3000000000") << 3000000000u;
    QTest::newRow("largest") << QByteArray("4294967295") << 4294967295u;
    QTest::newRow("too large") << QByteArray("4294967296") << 40000u;
    QTest::newRow("negative") << QByteArray("-7") << 40000u;
    QTest::newRow("signed") << QByteArray("+7") << 40000u;
    QTest::newRow("text") << QByteArray("lots") << 40000u;
}

void TestSettingsStore::machineUnsigned()
{
    QFETCH(QByteArray, stored);
    QFETCH(quint32, expected);
    // Every row stores a value; the missing case is covered only by the signed reader's table.
    m_machine.Set(QStringLiteral("Photos"), QStringLiteral("MinSize"), stored);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(store.ReadMachineUnsigned(QStringLiteral("Photos"), QStringLiteral("MinSize"), 40000),
             expected);
}

// Writes a real INI file whose folder names hold a comma and a semicolon, and checks that the
// profile reads both whole. The blanks around the equals sign and at the line's end are dropped.
void TestSettingsStore::profileFoldersWithCommasAndSemicolons()
{
    const QString photos = m_dir.path() + QStringLiteral("/Photos, 2023");
    const QString pages = m_dir.path() + QStringLiteral("/web;pages");
    QVERIFY(QDir().mkpath(photos));
    QVERIFY(QDir().mkpath(pages));
    const QString path = m_dir.path() + QStringLiteral("/config/DeskReel.conf");
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/config")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nother=1\n\n[Files]\nLastRun=" + photos.toUtf8() +
               "\nWebPage = " + pages.toUtf8() + "  \n");
    file.close();

    CIniUserProfile profile(path);
    CSettingsStore store(ProgramFolder(), m_machine, profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             photos + QStringLiteral("/lastrn.dat"));
    QCOMPARE(Resolve(store, QStringLiteral("WebPage"), QStringLiteral("DskMain.htm")),
             pages + QStringLiteral("/DskMain.htm"));
    QVERIFY(m_shown.isEmpty());

    // Written and read again, any name survives, and the other lines stay.
    const QString odd = QStringLiteral(" /a, b; c \"d\" ");
    QVERIFY(profile.WriteProfileString(QStringLiteral("Files"), QStringLiteral("LastRun"), odd));
    QCOMPARE(profile.GetProfileString(QStringLiteral("Files"), QStringLiteral("LastRun")), odd);
    // Group and value names match in any letter case.
    QCOMPARE(profile.GetProfileString(QStringLiteral("files"), QStringLiteral("webpage")), pages);
    // Writing to a group the file lacks adds it, and the earlier General line stays readable.
    QVERIFY(profile.WriteProfileString(QStringLiteral("Other"), QStringLiteral("Key"), "v"));
    QCOMPARE(profile.GetProfileString(QStringLiteral("Other"), QStringLiteral("Key")), "v");
    QCOMPARE(profile.GetProfileString(QStringLiteral("General"), QStringLiteral("other")), "1");
    // A value with a line break is refused, and the value stored before stays.
    QVERIFY(!profile.WriteProfileString(QStringLiteral("Files"), QStringLiteral("LastRun"),
                                        QStringLiteral("two\nlines")));
    QCOMPARE(profile.GetProfileString(QStringLiteral("Files"), QStringLiteral("LastRun")), odd);
}

// A line starting with a semicolon is skipped, quotes around a value are dropped, blanks around
// the equals sign are trimmed, and names match in any case. A file holding one line that is not a
// setting yields no value at all, even for the Mask set above it. So does a value before any
// group.
void TestSettingsStore::iniMachineStore_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected"); // "<none>" when missing
    const QByteArray good = "; machine settings\n[Photos]\nMask=*.jpg *.jpeg\nMinSize = 100\n"
                            "[Scripts]\nJScript=\"/opt/my lib/ReelUtil.dll\"\n";
    QTest::newRow("value") << good << "Photos"
                           << "Mask" << QByteArray("*.jpg *.jpeg");
    QTest::newRow("blanks around") << good << "Photos"
                                   << "MinSize" << QByteArray("100");
    QTest::newRow("quoted") << good << "Scripts"
                            << "JScript" << QByteArray("/opt/my lib/ReelUtil.dll");
    QTest::newRow("any letter case") << good << "photos"
                                     << "mask" << QByteArray("*.jpg *.jpeg");
    QTest::newRow("missing value") << good << "Photos"
                                   << "MaxSize" << QByteArray("<none>");
    QTest::newRow("missing group") << good << "BkGnds"
                                   << "Mask" << QByteArray("<none>");
    QTest::newRow("cannot be parsed")
        << QByteArray("[Photos]\nMask=*.png\nthis is not a setting\n") << "Photos"
        << "Mask" << QByteArray("<none>");
    QTest::newRow("value outside a group") << QByteArray("Mask=*.png\n") << "Photos"
                                           << "Mask" << QByteArray("<none>");
}

void TestSettingsStore::iniMachineStore()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, group);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.path() + QStringLiteral("/DeskReel.conf");
    QFile file(path);
    // Truncate, since every row writes the same path and its content must replace the row before.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const CIniMachineStore store(path);
    const auto read = store.QueryValue(group, value);
    // value_or maps a missing value to the expected column's marker.
    QCOMPARE(read.value_or(QByteArray("<none>")), expected);
}

// QTEST_GUILESS_MAIN makes a QCoreApplication only, as none of these tests needs a widget.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

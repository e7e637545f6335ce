#include "platform/settings/CIniMachineStore.h"
#include "platform/settings/CIniUserProfile.h"
#include "tests/support/Fakes.h"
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
    QString ProgramFolder() const { return m_dir.path() + QStringLiteral("/prog/"); }
    // The data file's path; its warnings join m_shown.
    QString Resolve(CSettingsStore& store, const QString& valueName, const QString& fileName)
    {
        const CSettingsStore::CDataFile file = store.GetDataFilePath(valueName, fileName);
        m_shown += file.warnings;
        return file.strPath;
    }

    QTemporaryDir m_dir;
    CFakeMachineStore m_machine;
    CFakeUserProfile m_profile;
    // Every warning the store returned, in order, as the wizard shows them.
    QStringList m_shown;
};

void TestSettingsStore::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("prog"));
    m_machine = CFakeMachineStore();
    m_profile = CFakeUserProfile();
    m_shown.clear();
}

void TestSettingsStore::dataFilePathWithoutOverride()
{
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    const QString path = Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat"));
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
    m_profile.values.insert(QStringLiteral("Files/WebPage"), data + suffix);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("WebPage"), QStringLiteral("DskMain.htm")),
             data + QStringLiteral("/DskMain.htm"));
    QVERIFY(m_shown.isEmpty());
}

void TestSettingsStore::invalidOverrideFolderIsResetOnce_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << QStringLiteral("/gone");
    // "/PROG" is not the program folder "/prog" here: it does not exist.
    QTest::newRow("differs only in case") << QStringLiteral("/PROG");
}

void TestSettingsStore::invalidOverrideFolderIsResetOnce()
{
    QFETCH(QString, folder);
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
    Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    QCOMPARE(m_shown.size(), 1);
}

void TestSettingsStore::invalidOverrideInAReadOnlyProfile()
{
    // The override cannot be reset: the program folder serves all the same,
    // and every resolution tells the user, since the setting stays wrong.
    const QString gone = m_dir.path() + QStringLiteral("/gone");
    m_profile.values.insert(QStringLiteral("Files/LastRun"), gone);
    m_profile.refuseWrites = true;
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat")),
             ProgramFolder() + QStringLiteral("lastrn.dat"));
    QCOMPARE(m_profile.values.value(QStringLiteral("Files/LastRun")), gone);
    QCOMPARE(Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat")),
             ProgramFolder() + QStringLiteral("Photos.dat"));
    QCOMPARE(m_shown.size(), 2);
}

void TestSettingsStore::unwritableProgramFolder()
{
    // A file where the folder should be cannot be written, even by root.
    const QString blocked = m_dir.path() + QStringLiteral("/blocked");
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CSettingsStore store(blocked + QLatin1Char('/'), m_machine, m_profile);
    const QString path = Resolve(store, QStringLiteral("LastRun"), QStringLiteral("lastrn.dat"));
    QCOMPARE(path, blocked + QStringLiteral("/lastrn.dat"));
    QCOMPARE(m_shown.size(), 1);
    QVERIFY(m_shown[0].startsWith(
        QStringLiteral("There is a problem writing to the application directory.")));
    QCOMPARE(m_profile.writes, 0);
    // Every resolution tells the user again.
    Resolve(store, QStringLiteral("LastRun"), QStringLiteral("Photos.dat"));
    QCOMPARE(m_shown.size(), 2);
}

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
    if (present)
        m_machine.Set(QStringLiteral("Photos"), QStringLiteral("Mask"), stored);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(store.ReadMachineString(QStringLiteral("Photos"), QStringLiteral("Mask"),
                                     QStringLiteral("*.jpg")),
             expected);
}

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
    m_machine.Set(QStringLiteral("Photos"), QStringLiteral("MinSize"), stored);
    CSettingsStore store(ProgramFolder(), m_machine, m_profile);
    QCOMPARE(store.ReadMachineUnsigned(QStringLiteral("Photos"), QStringLiteral("MinSize"), 40000),
             expected);
}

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
    QCOMPARE(profile.GetProfileString(QStringLiteral("files"), QStringLiteral("webpage")), pages);
    QVERIFY(profile.WriteProfileString(QStringLiteral("Other"), QStringLiteral("Key"), "v"));
    QCOMPARE(profile.GetProfileString(QStringLiteral("Other"), QStringLiteral("Key")), "v");
    QCOMPARE(profile.GetProfileString(QStringLiteral("General"), QStringLiteral("other")), "1");
    QVERIFY(!profile.WriteProfileString(QStringLiteral("Files"), QStringLiteral("LastRun"),
                                        QStringLiteral("two\nlines")));
    QCOMPARE(profile.GetProfileString(QStringLiteral("Files"), QStringLiteral("LastRun")), odd);
}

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
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const CIniMachineStore store(path);
    const auto read = store.QueryValue(group, value);
    QCOMPARE(read.value_or(QByteArray("<none>")), expected);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

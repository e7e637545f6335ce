/*
 * Checks, in a fresh temporary folder for each test row, how SystemWallpaperFolder picks the
 * system background folder and what WriteSeedLists puts in the background list. init replaces the
 * temporary folder before every row, MakeFiles builds a tree of small files under it, and Path
 * turns a relative name into an absolute one below it. The first test searches the roots "first"
 * and "second" in that order. The second writes the seed lists and reads the background list back
 * through ListedFolders.
 */
#include "common/DataFileNames.h"
#include "tests/support/ListedFolders.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/SeedLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The folder lists the wizard finds at its first start, and the system
// background folder that ends the background list.
class tst_SeedLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void systemFolderIsTheFirstThatHoldsPictures_data();
    void systemFolderIsTheFirstThatHoldsPictures();
    void backgroundListEndsWithTheSystemFolder_data();
    void backgroundListEndsWithTheSystemFolder();

private:
    QString Path(const QString& relative) const { return m_dir->filePath(relative); }
    bool MakeFiles(const QStringList& files) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SeedLists::init()
{
    // QtTest calls init before every data row, so replacing the pointer deletes the previous
    // temporary folder and each row starts from an empty tree.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

bool tst_SeedLists::MakeFiles(const QStringList& files) const
{
    for (const QString& file : files) {
        QFile out(Path(file));
        // Parent folders are made first. Each file holds the 7 bytes "picture", not a real image,
        // so the rows can pass only if the search judges a file by its name. Any failure returns
        // false at once.
        if (!QDir().mkpath(QFileInfo(out).path()) || !out.open(QIODevice::WriteOnly) ||
            out.write("picture") != 7)
            return false;
    }
    return true;
}

void tst_SeedLists::systemFolderIsTheFirstThatHoldsPictures_data()
{
    QTest::addColumn<QStringList>("files");
    // Relative to the test folder; empty when no folder qualifies.
    QTest::addColumn<QString>("expected");
    QTest::newRow("root holds pictures directly")
        << QStringList{"first/sea.jpg", "first/set/hill.jpg"} << "first";
    QTest::newRow("only a subfolder holds pictures")
        << QStringList{"first/readme.txt", "first/set/hill.gif"} << "first/set";
    // alpha holds no picture and zeta sorts after Beta, so Beta is the folder expected.
    QTest::newRow("two subfolders, the first by name wins")
        << QStringList{"first/zeta/z.jpg", "first/Beta/b.bmp", "first/alpha/notes.txt"}
        << "first/Beta";
    QTest::newRow("extensions in capitals") << QStringList{"first/set/SEA.JPG"} << "first/set";
    QTest::newRow("no pictures anywhere")
        << QStringList{"first/notes.txt", "first/set/logo.svg", "second/set/desc.xml"} << QString();
    // Only a root and its direct subfolders are searched, so set/contents is never reached.
    QTest::newRow("pictures two levels down are not looked for")
        << QStringList{"first/set/contents/sea.jpg"} << QString();
    QTest::newRow("hidden subfolders are skipped")
        << QStringList{"first/.cache/sea.jpg", "second/sea.jpg"} << "second";
    QTest::newRow("second root when the first has none")
        << QStringList{"first/set/readme.txt", "second/wave.bmp"} << "second";
    QTest::newRow("second root when the first is missing")
        << QStringList{"second/set/wave.jpg"} << "second/set";
}

void tst_SeedLists::systemFolderIsTheFirstThatHoldsPictures()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QVERIFY(MakeFiles(files));
    const QString found = SystemWallpaperFolder({Path("first"), Path("second")});
    // expected is relative to the test folder, so it is made absolute here; an empty one means no
    // folder was found.
    QCOMPARE(found, expected.isEmpty() ? QString() : Path(expected));
}

void tst_SeedLists::backgroundListEndsWithTheSystemFolder_data()
{
    QTest::addColumn<bool>("hasSystemFolder");
    QTest::newRow("system folder") << true;
    QTest::newRow("no system folder") << false;
}

void tst_SeedLists::backgroundListEndsWithTheSystemFolder()
{
    QFETCH(bool, hasSystemFolder);
    QVERIFY(MakeFiles({"system/set/sea.jpg"}));
    // With hasSystemFolder false the search is not run and an empty path is passed on; otherwise
    // the check below confirms the search found system/set.
    const QString system = hasSystemFolder ? SystemWallpaperFolder({Path("system")}) : QString();
    QCOMPARE(system.isEmpty(), !hasSystemFolder);

    QString error;
    // The samples root is just a fixed path here; the two sample lines expected below are built
    // from it as "folder|title".
    QVERIFY2(WriteSeedLists(m_dir->path(), QStringLiteral("/opt/samples"), system, &error),
             qPrintable(error));
    QStringList expected{QStringLiteral("/opt/samples/Bkgnds1|Light Patterns"),
                         QStringLiteral("/opt/samples/Bkgnds2|Dark Patterns")};
    if (hasSystemFolder)
        expected << Path("system/set") + QStringLiteral("|System Backgrounds");
    // When a system folder is given, it comes last, after the sample folders, as an absolute path.
    QCOMPARE(ListedFolders(Path(QString::fromLatin1(kBackgroundFoldersFile))), expected);
}

QTEST_GUILESS_MAIN(tst_SeedLists)
#include "tst_SeedLists.moc"

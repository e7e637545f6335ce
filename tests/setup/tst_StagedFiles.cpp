#include "setup/engine/CStagedFiles.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>

class tst_StagedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitPutsEveryFileInPlace();
    void commitIntoAMountPoint();
    void failedRenameNamesTheFileAndLeavesNoStagedFile();
    void failedSyncNamesTheFirstFileAndRenamesNone();
    void uncommittedFilesAreRemoved();

private:
    QString Path(const QString& below) const { return m_dir->filePath(below); }
    // Stages `bytes` under a hidden name for `target`, as the expander does.
    QString Stage(CStagedFiles& files, const QString& target, const QByteArray& bytes);
    // The folder's entries, hidden ones included.
    QStringList Entries(const QString& folder) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_StagedFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(Path(QStringLiteral("install/Samples"))));
}

QString tst_StagedFiles::Stage(CStagedFiles& files, const QString& target, const QByteArray& bytes)
{
    const QFileInfo info(target);
    const QString staged =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".staged");
    if (!WriteAll(staged, bytes))
        return QString();
    files.Add(staged, target);
    return staged;
}

QStringList tst_StagedFiles::Entries(const QString& folder) const
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void tst_StagedFiles::commitPutsEveryFileInPlace()
{
    const QString program = Path(QStringLiteral("install/Program"));
    const QString sample = Path(QStringLiteral("install/Samples/one.jpg"));
    QVERIFY(WriteAll(program, "the older program"));
    CStagedFiles files;
    QVERIFY(!Stage(files, program, "the new program").isEmpty());
    QVERIFY(!Stage(files, sample, "a sample").isEmpty());
    // Before the commit the installed names are as they were.
    QCOMPARE(ReadAll(program), QByteArray("the older program"));
    QVERIFY(!QFileInfo::exists(sample));

    QString error = QStringLiteral("before");
    QVERIFY(files.Commit(&error));
    QCOMPARE(error, QStringLiteral("before"));
    QCOMPARE(ReadAll(program), QByteArray("the new program"));
    QCOMPARE(ReadAll(sample), QByteArray("a sample"));
    QCOMPARE(Entries(Path(QStringLiteral("install"))),
             QStringList({QStringLiteral("Program"), QStringLiteral("Samples")}));
    QCOMPARE(Entries(Path(QStringLiteral("install/Samples"))),
             QStringList{QStringLiteral("one.jpg")});
    // Nothing is left to commit a second time.
    QVERIFY(WriteAll(sample, "changed since"));
    QVERIFY(files.Commit());
    QCOMPARE(ReadAll(sample), QByteArray("changed since"));
}

void tst_StagedFiles::commitIntoAMountPoint()
{
    // Files straight in a mount point: their folder and the folder above it
    // are on two file systems, so one syncfs would not cover the folder
    // above, and each is synced on its own instead.
    const QString mount = QStringLiteral("/dev/shm");
    struct stat mountInfo, aboveInfo;
    if (::stat("/dev/shm", &mountInfo) != 0 || ::stat("/dev", &aboveInfo) != 0 ||
        mountInfo.st_dev == aboveInfo.st_dev || !QFileInfo(mount).isWritable())
        QSKIP("No writable mount point at /dev/shm");
    const QString target = mount + QStringLiteral("/tst_StagedFiles-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces);
    CStagedFiles files;
    const QString staged = Stage(files, target, "into the mount point");
    QVERIFY(!staged.isEmpty());

    QString error;
    const bool committed = files.Commit(&error);
    const QByteArray installed = ReadAll(target);
    QFile::remove(target);
    QVERIFY2(committed, qPrintable(error));
    QCOMPARE(installed, QByteArray("into the mount point"));
    QVERIFY(!QFileInfo::exists(staged));
}

void tst_StagedFiles::failedRenameNamesTheFileAndLeavesNoStagedFile()
{
    const QString first = Path(QStringLiteral("install/First"));
    const QString blocked = Path(QStringLiteral("install/Blocked"));
    const QString last = Path(QStringLiteral("install/Last"));
    // A folder with something in it cannot be replaced by a file.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    CStagedFiles files;
    QVERIFY(!Stage(files, first, "first").isEmpty());
    QVERIFY(!Stage(files, blocked, "blocked").isEmpty());
    QVERIFY(!Stage(files, last, "last").isEmpty());

    QString error;
    QVERIFY(!files.Commit(&error));
    QVERIFY2(
        error.startsWith(QStringLiteral("Cannot write file ") + blocked + QStringLiteral(": ")),
        qPrintable(error));
    QVERIFY(error.size() > QString(QStringLiteral("Cannot write file ") + blocked + ": ").size());
    // The file before it is in place; none of the staged files is left over.
    QCOMPARE(ReadAll(first), QByteArray("first"));
    QVERIFY(QFileInfo(blocked).isDir());
    QVERIFY(!QFileInfo::exists(last));
    QCOMPARE(Entries(Path(QStringLiteral("install"))),
             QStringList(
                 {QStringLiteral("Blocked"), QStringLiteral("First"), QStringLiteral("Samples")}));
}

void tst_StagedFiles::failedSyncNamesTheFirstFileAndRenamesNone()
{
    // More files than are synced at once, two of them gone before the
    // commit: the first of those in the list is named, whichever sync
    // happened to fail first.
    CStagedFiles files;
    QStringList targets;
    QStringList staged;
    for (int i = 0; i < 20; ++i) {
        targets.append(Path(QStringLiteral("install/Samples/%1.jpg").arg(i, 2, 10, QChar('0'))));
        staged.append(Stage(files, targets.last(), QByteArray::number(i)));
        QVERIFY(!staged.last().isEmpty());
    }
    QVERIFY(QFile::remove(staged.at(13)));
    QVERIFY(QFile::remove(staged.at(5)));

    QString error;
    QVERIFY(!files.Commit(&error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot write file ") + targets.at(5) +
                              QStringLiteral(": ")),
             qPrintable(error));
    // No file took its name, and none of the staged files is left over.
    QCOMPARE(Entries(Path(QStringLiteral("install/Samples"))), QStringList());
}

void tst_StagedFiles::uncommittedFilesAreRemoved()
{
    const QString program = Path(QStringLiteral("install/Program"));
    QVERIFY(WriteAll(program, "the older program"));
    {
        CStagedFiles files;
        const QString staged = Stage(files, program, "never committed");
        QVERIFY(QFileInfo::exists(staged));
    }
    QCOMPARE(ReadAll(program), QByteArray("the older program"));
    QCOMPARE(Entries(Path(QStringLiteral("install"))),
             QStringList({QStringLiteral("Program"), QStringLiteral("Samples")}));

    CStagedFiles files;
    QVERIFY(!Stage(files, Path(QStringLiteral("install/Samples/one.jpg")), "discarded").isEmpty());
    files.Discard();
    QCOMPARE(Entries(Path(QStringLiteral("install/Samples"))), QStringList());
    QVERIFY(files.Commit());
    QCOMPARE(Entries(Path(QStringLiteral("install/Samples"))), QStringList());
}

QTEST_GUILESS_MAIN(tst_StagedFiles)
#include "tst_StagedFiles.moc"

/*
 * Simulates a full disk by capping the size of the files the process may write, then checks that
 * each save fails without touching its old file. In every row a 3000-byte old file is written
 * first and the save runs under the cap and must return false. The old bytes and the folder
 * listing must then be unchanged, and the same save must go through without the cap and change the
 * file. slideShowPageFullMidList does the same for a slide-show list too large for the cap.
 */
#include "tests/generation/tst_FullDisk.h"

#include "platform/activedesktop/CActiveDesktopState.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/generation/CWallpaperWriter.h"

#include <QDir>
#include <QtTest>

namespace {
// Which save a row runs; it is stored as an int in the data column.
enum Saver
{
    FolderList,
    HostState,
    SettingsDocument,
    Pages
};

// Files in `folder` other than those named: what a failed save left behind.
QStringList Leftovers(const QByteArray& folder, const QStringList& known)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot still
    // shows up.
    QStringList names = QDir(QString::fromUtf8(folder)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : known)
        names.removeAll(name);
    return names;
}
} // namespace

void TestFullDisk::oldFileSurvives_data()
{
    QTest::addColumn<int>("saver");
    QTest::addColumn<int>("room"); // bytes the disk takes before it is full
    QTest::newRow("folder list, full at once") << int(FolderList) << 0;
    QTest::newRow("folder list, full after 100 bytes") << int(FolderList) << 100;
    QTest::newRow("host state, full at once") << int(HostState) << 0;
    QTest::newRow("host state, full after 40 bytes") << int(HostState) << 40;
    QTest::newRow("settings document, full after 100 bytes") << int(SettingsDocument) << 100;
    QTest::newRow("desktop and slide-show pages, full at once") << int(Pages) << 0;
    QTest::newRow("desktop and slide-show pages, full after 200 bytes") << int(Pages) << 200;
}

void TestFullDisk::oldFileSurvives()
{
    QFETCH(int, saver);
    QFETCH(int, room);

    CGenerationFixture fx;
    const QByteArray folder = fx.Path("prog");
    const QByteArray old(3000, 'o');
    QStringList files;
    CFolderList list;
    CActiveDesktopState state;
    state.bActiveDesktop = true;
    // The wallpaper path alone is over 150 characters, so the state to save is longer than the 40
    // bytes of room in its row.
    state.strWallpaper = QString::fromUtf8(fx.Path("prog/") + QByteArray(150, 'w') + ".htm");
    switch (saver) {
    case FolderList:
        files = {QStringLiteral("Photos.dat")};
        // Load comes before the old bytes are written at this path, and the later Save writes back
        // to the same path.
        list.Load(QString::fromUtf8(fx.Path("prog/Photos.dat")));
        QCOMPARE(list.Add("/home/ann/Photos", "Photos", 0), 0);
        break;
    case HostState:
        files = {QStringLiteral("ActiveDesktop.json")};
        break;
    case SettingsDocument:
        files = {QStringLiteral("lastrn.dat")};
        fx.AddPhoto("/home/ann/Photos/a.jpg", 480, 640);
        break;
    case Pages:
        files = {QStringLiteral("DskMain.htm"), QStringLiteral("DskLst00.htm")};
        fx.AddPhoto("/home/ann/Photos/a.jpg", 480, 640);
        break;
    }
    for (const QString& name : files)
        QVERIFY(WriteBytes(folder + '/' + name.toUtf8(), old));

    const auto save = [&]() {
        switch (saver) {
        case FolderList:
            return list.Save();
        case HostState:
            return state.Save(QString::fromUtf8(folder + "/ActiveDesktop.json"));
        case SettingsDocument:
            return CPhotoDoc(QString::fromUtf8(folder + "/lastrn.dat")).Save();
        default:
            // Any outcome but Failed counts as a successful save.
            return CWallpaperWriter(fx.doc, fx.store, fx.clock).Generate("DskMain.htm") !=
                   EOutcome::Failed;
        }
    };
    {
        // The cap lasts only for this block, so the second save below runs without it. A room of 0
        // makes the very first write fail.
        FileSizeLimit full{rlim_t(room)};
        if (!full.IsActive())
            QSKIP("this system does not let a process limit its file sizes");
        QVERIFY(!save());
    }
    for (const QString& name : files)
        QCOMPARE(ReadBytes(folder + '/' + name.toUtf8()), old);
    // No temporary or partial file may remain beside the old ones.
    QCOMPARE(Leftovers(folder, files), QStringList());

    // With room on the disk the same save goes through.
    QVERIFY(save());
    // Every file must now differ from the old bytes, which shows that the second save really wrote
    // it.
    for (const QString& name : files)
        QVERIFY(ReadBytes(folder + '/' + name.toUtf8()) != old);
}

void TestFullDisk::slideShowPageFullMidList()
{
    // The list goes to the file in pieces: the disk fills after the desktop
    // page and the first pieces of the slide-show page are through.
    CGenerationFixture fx;
    // At roughly 70 bytes or more a line, 2000 photos give a list well over the 100 000-byte cap.
    for (int i = 0; i < 2000; ++i)
        fx.AddPhoto("/home/ann/Photos/IMG_" + QByteArray::number(i) + ".jpg", 480, 640);
    const QByteArray folder = fx.Path("prog");
    const QByteArray old(3000, 'o');
    QVERIFY(WriteBytes(folder + "/DskLst00.htm", old));

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QString error;
    {
        // Enough room for the desktop page, but not for the whole slide-show page.
        FileSizeLimit full{rlim_t(100 * 1000)};
        if (!full.IsActive())
            QSKIP("this system does not let a process limit its file sizes");
        QCOMPARE(writer.Generate("DskMain.htm", &error), EOutcome::Failed);
    }
    QVERIFY(error.startsWith("Cannot write the slide-show page"));
    QCOMPARE(ReadBytes(folder + "/DskLst00.htm"), old);
    QCOMPARE(Leftovers(folder, {QStringLiteral("DskMain.htm"), QStringLiteral("DskLst00.htm")}),
             QStringList());
    // The desktop page was written in full and names the slide-show file.
    QVERIFY(ReadBytes(folder + "/DskMain.htm").contains("DskLst00.htm"));
}

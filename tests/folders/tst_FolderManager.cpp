/*
 * Drives CFolderManagerDlg, a dialog that edits a list of folders, through its buttons, tree and
 * public methods, with fakes for the folder chooser, file-system roots, help viewer and message
 * box. ManagerFixture holds the fakes, the setup and the caller's CFolderList and builds the
 * dialog on first use, so tests fill those in before the first Dlg() or Show(). Controls are found
 * by object names, which are numbers such as the IDC_ constants. GetFolders and DoModal give the
 * dialog's edited list, while the fixture's own list stays as it was. Each test closes the dialog,
 * since cleanup fails while any window is visible.
 */
#include "common/RecordField.h"
#include "tests/folders/FolderFixture.h"
#include "tests/support/Fakes.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/resources/ResourceIds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

using FolderFixture::MakeFile;
using FolderFixture::MakeFolder;

namespace {
// Path and name of one record as bytes, for comparing with test data.
struct Record
{
    QByteArray path;
    QByteArray name;
};

QList<Record> Records(const CFolderList& list)
{
    QList<Record> records;
    for (const FolderRecord& record : list.GetEntries())
        records.append({FieldText(record.path), FieldText(record.name)});
    return records;
}

// Names in record order, which differs from the tree's order: the tree shows labels sorted.
QByteArrayList Names(const CFolderList& list)
{
    QByteArrayList names;
    for (const Record& record : Records(list))
        names.append(record.name);
    return names;
}

// The dialog with fakes for every service, shown so that it fills its tree.
// It is made on first use from `setup` and `folders` as they are then.
struct ManagerFixture
{
    // The fakes, setup and list are declared before `made`, so they are built before the dialog
    // and destroyed after it.
    CFakeFolderChooser chooser;
    CFakeFileSystemRoots roots;
    CFakeHelpViewer help;
    CFakeMessageBox messages;
    CFolderManagerSetup setup;
    CFolderList folders;
    // std::optional lets the dialog be built in place on first use and destroyed with the fixture,
    // ahead of the members above it.
    std::optional<CFolderManagerDlg> made;

    CFolderManagerDlg& Dlg()
    {
        if (!made)
            made.emplace(chooser, roots, help, messages, setup, folders);
        return *made;
    }
    // The tree and the count field are looked up by object name on each call.
    QTreeWidget* Tree() { return Dlg().findChild<QTreeWidget*>(QStringLiteral("1010")); }
    QString CountShown() { return Dlg().findChild<QLineEdit*>(QStringLiteral("1027"))->text(); }
    QPushButton* Button(int number)
    {
        return Dlg().findChild<QPushButton*>(QString::number(number));
    }
    QTreeWidgetItem* Folder(const QString& label)
    {
        // Without Qt::MatchRecursive only top-level items, the folders, are searched, and the
        // label must match exactly, letter case included.
        const QList<QTreeWidgetItem*> found = Tree()->findItems(label, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList Labels()
    {
        QStringList labels;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            labels.append(Tree()->topLevelItem(i)->text(0));
        return labels;
    }
    bool Show()
    {
        Dlg().show();
        // Returns false if the window is not exposed in time.
        return QTest::qWaitForWindowExposed(&Dlg());
    }
};

// Ends an in-place edit with `key` and waits until the editor is gone: the
// view commits a confirmed edit from the event loop.
bool EndEdit(QLineEdit* editor, Qt::Key key)
{
    // QPointer turns null once the editor is deleted, the sign that the view has finished the
    // edit.
    QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, key);
    return QTest::qWaitFor([&] { return open.isNull(); });
}

// Presses buttons of the folder search dialog once it is up: Start (when
// asked) and then Close or Cancel.
void DriveFindDialog(bool start)
{
    // The zero timer runs inside the find dialog's own event loop, because the Find click does not
    // return until that modal dialog closes.
    QTimer::singleShot(0, [start] {
        QWidget* find = QApplication::activeModalWidget();
        if (!find)
            return;
        if (start)
            find->findChild<QPushButton*>(QStringLiteral("1039"))->click();
        // The button named "2" ends the search dialog whether or not a search ran.
        find->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
}
} // namespace

class tst_FolderManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void makeUniqueName_data();
    void makeUniqueName();
    void addFolderNames_data();
    void addFolderNames();
    void addFolderTwice();
    void addFolderBeforeShown();
    void addFolderRefusesUnfitPath();
    void newFolder();
    void newFolderAlreadyListed();
    void findAddsNewFoldersOnly();
    void findCancelledStillModifies();
    void expandingShowsCountAndLocation_data();
    void expandingShowsCountAndLocation();
    void oneFolderOpenAtATime();
    void hide_data();
    void hide();
    void rename_data();
    void rename();
    void renameWithNothingSelectedEditsFirst();
    void destroyedWhileEditing();
    void cancelLeavesCallerListAlone();
    void doModalGivesEditedList_data();
    void doModalGivesEditedList();
    void titleAndInitialState();
    void keyboard();
    void help();
};

void tst_FolderManager::cleanup()
{
    // A window still visible after a test means that test left its dialog open.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(
        std::none_of(windows.cbegin(), windows.cend(), [](QWidget* w) { return w->isVisible(); }));
}

void tst_FolderManager::makeUniqueName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("raised");
    // A name with no trailing number gets 1 appended.
    QTest::newRow("no number") << QByteArray("Sunsets") << QByteArray("Sunsets1");
    QTest::newRow("one digit") << QByteArray("Sunsets1") << QByteArray("Sunsets2");
    QTest::newRow("year after blank") << QByteArray("Trip 2002") << QByteArray("Trip 2003");
    QTest::newRow("leading zero") << QByteArray("Photos09") << QByteArray("Photos10");
    // The raised number is written without leading zeros: 0099 + 1 gives 100.
    QTest::newRow("leading zeros carry") << QByteArray("Photos0099") << QByteArray("Photos100");
    QTest::newRow("nines carry") << QByteArray("x999") << QByteArray("x1000");
    // The number is not limited to 64 bits: twenty nines carry into a one followed by twenty
    // zeros.
    QTest::newRow("beyond 64 bits")
        << QByteArray("a99999999999999999999") << QByteArray("a100000000000000000000");
    QTest::newRow("non-ascii stem") << QByteArray("F\xc3\xa9te9") << QByteArray("F\xc3\xa9te10");
    // A name of digits only, or an empty one, is left as it is; AddFolder gives digits-only names
    // a suffix of its own.
    QTest::newRow("digits only") << QByteArray("2002") << QByteArray("2002");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_FolderManager::makeUniqueName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, raised);
    // MakeUniqueName is static and changes its argument in place.
    CFolderManagerDlg::MakeUniqueName(name);
    QCOMPARE(name, raised);
}

void tst_FolderManager::addFolderNames_data()
{
    QTest::addColumn<QByteArrayList>("existing"); // names of listed folders
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("name");
    const QByteArray long70(70, 'L');
    // The name is the path's last component unless a listed name already equals it.
    QTest::newRow("free name") << QByteArrayList{"Beach"} << QByteArray("/m/Photos")
                               << QByteArray("Photos");
    QTest::newRow("taken") << QByteArrayList{"Photos"} << QByteArray("/m/Photos")
                           << QByteArray("Photos1");
    QTest::newRow("taken twice") << QByteArrayList{"Photos", "Photos1"} << QByteArray("/n/Photos")
                                 << QByteArray("Photos2");
    // Names are compared regardless of case: "PHOTOS" takes "Photos" and "photos1" takes
    // "Photos1", so the result is "Photos2".
    QTest::newRow("taken in other case")
        << QByteArrayList{"PHOTOS", "photos1"} << QByteArray("/m/Photos") << QByteArray("Photos2");
    QTest::newRow("year") << QByteArrayList{"Trip 2002", "Trip 2003"} << QByteArray("/m/Trip 2002")
                          << QByteArray("Trip 2004");
    // A taken digits-only name gets a blank and a count from 2, and counts on from there: "2002
    // 2", then "2002 3".
    QTest::newRow("digits only") << QByteArrayList{"2002"} << QByteArray("/m/2002")
                                 << QByteArray("2002 2");
    QTest::newRow("digits only twice")
        << QByteArrayList{"2002", "2002 2"} << QByteArray("/m/2002") << QByteArray("2002 3");
    // The root, a path ending in a separator and one with no separator have no last component, so
    // the whole path becomes the name.
    QTest::newRow("root") << QByteArrayList{} << QByteArray("/") << QByteArray("/");
    QTest::newRow("root taken") << QByteArrayList{"/"} << QByteArray("/") << QByteArray("/1");
    QTest::newRow("trailing separator")
        << QByteArrayList{} << QByteArray("/m/x/") << QByteArray("/m/x/");
    QTest::newRow("no separator") << QByteArrayList{} << QByteArray("loose") << QByteArray("loose");
    // A name is cut to 59 bytes; if the cut name is taken it is shortened to 58, so the added
    // digit fits.
    QTest::newRow("long name cut") << QByteArrayList{} << "/m/" + long70 << QByteArray(59, 'L');
    QTest::newRow("long name taken")
        << QByteArrayList{QByteArray(59, 'L')} << "/m/" + long70 << QByteArray(58, 'L') + '1';
    // The cut falls between whole characters, so a two-byte character that would end at byte 60 is
    // dropped.
    QTest::newRow("cut inside a character")
        << QByteArrayList{} << "/m/" + QByteArray(58, 'a') + "\xc3\xa9" << QByteArray(58, 'a');
}

void tst_FolderManager::addFolderNames()
{
    QFETCH(QByteArrayList, existing);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, name);
    ManagerFixture f;
    for (int i = 0; i < existing.size(); ++i)
        f.folders.Add("/listed/" + QByteArray::number(i), existing[i], 0);
    QVERIFY(f.Show());
    // Filling the tree on show is not a change.
    QVERIFY(!f.Dlg().IsModified());

    QVERIFY(f.Dlg().AddFolder(path, false));
    QVERIFY(f.Dlg().IsModified());
    QCOMPARE(f.Dlg().GetFolderCount(), existing.size() + 1);
    const QList<Record> records = Records(f.Dlg().GetFolders());
    QCOMPARE(records.last().path, path);
    QCOMPARE(records.last().name, name);
    // Each folder is a top-level item labelled with its name, with one child that shows its path
    // until it is expanded.
    QTreeWidgetItem* item = f.Folder(QString::fromUtf8(name));
    QVERIFY(item);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->text(0), QString::fromUtf8(path));
    // Image indices are read through the dialog's static GetItemImage.
    QCOMPARE(CFolderManagerDlg::GetItemImage(item), 0);
    QCOMPARE(CFolderManagerDlg::GetItemImage(item->child(0)), 5);
    f.Dlg().close();
}

void tst_FolderManager::addFolderTwice()
{
    ManagerFixture f;
    QVERIFY(f.Show());
    QVERIFY(f.Dlg().AddFolder("/c/Photos", false));
    QVERIFY(f.Dlg().AddFolder("/d/Photos", false));
    QVERIFY(f.Dlg().AddFolder("/e/Photos", false));
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Photos", "Photos1", "Photos2"}));
    QCOMPARE(f.Labels(), (QStringList{"Photos", "Photos1", "Photos2"}));

    // The same folder in other letters is refused as it stands...
    QVERIFY(!f.Dlg().AddFolder("/C/PHOTOS", false));
    QCOMPARE(f.Dlg().GetFolderCount(), 3);
    // ...and forced, it stays as listed and is shown selected.
    f.Tree()->clearSelection();
    QVERIFY(f.Dlg().AddFolder("/C/PHOTOS", true));
    QCOMPARE(f.Dlg().GetFolderCount(), 3);
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Photos", "Photos1", "Photos2"}));
    QCOMPARE(f.Labels(), (QStringList{"Photos", "Photos1", "Photos2"}));
    QCOMPARE(f.Tree()->currentItem(), f.Folder("Photos"));
    f.Dlg().close();
}

void tst_FolderManager::addFolderBeforeShown()
{
    ManagerFixture f;
    f.folders.Add("/a/Photos", "Photos", 0);
    // The dialog is built here, before it is shown, and the folder added now is in the tree once
    // shown.
    QVERIFY(f.Dlg().AddFolder("/b/Photos", false));
    QVERIFY(f.Show());
    QCOMPARE(f.Labels(), (QStringList{"Photos", "Photos1"}));
    QCOMPARE(f.CountShown(), QStringLiteral("2"));
    f.Dlg().close();
}

void tst_FolderManager::addFolderRefusesUnfitPath()
{
    ManagerFixture f;
    QVERIFY(f.Show());
    // An over-long path is refused even when forced, and leaves no record, tree item or modified
    // flag.
    QVERIFY(!f.Dlg().AddFolder("/m/" + QByteArray(300, 'x'), true));
    QVERIFY(!f.Dlg().IsModified());
    QCOMPARE(f.Dlg().GetFolderCount(), 0);
    QCOMPARE(f.Tree()->topLevelItemCount(), 0);
    f.Dlg().close();
}

void tst_FolderManager::newFolder()
{
    ManagerFixture f;
    f.setup.browseTitle = QStringLiteral("Pick a folder containing photos.");
    f.folders.Add("/a/Sunsets", "Sunsets", 0);
    QVERIFY(f.Show());
    QCOMPARE(f.CountShown(), QStringLiteral("1"));

    f.Button(IDC_NEW)->click(); // cancelled
    // The chooser is asked once, with the setup's browse title.
    QCOMPARE(f.chooser.titles, QStringList{QStringLiteral("Pick a folder containing photos.")});
    // Picture folders are sought from home, without the hidden ones.
    QCOMPARE(f.chooser.startFolders, QStringList{QDir::homePath()});
    QCOMPARE(f.chooser.hiddenFolders,
             QList<IFolderChooser::HiddenFolders>{IFolderChooser::HiddenFolders::Hidden});
    QVERIFY(!f.Dlg().IsModified());
    QCOMPARE(f.Dlg().GetFolderCount(), 1);

    // The two answers serve the two clicks, and each new folder named Sunsets takes the next free
    // number.
    f.chooser.answers = {"/b/Sunsets", "/c/Sunsets"};
    f.Button(IDC_NEW)->click();
    QCOMPARE(f.CountShown(), QStringLiteral("2"));
    f.Button(IDC_NEW)->click();
    QCOMPARE(f.CountShown(), QStringLiteral("3"));
    QVERIFY(f.Dlg().IsModified());
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Sunsets", "Sunsets1", "Sunsets2"}));
    f.Dlg().close();
}

void tst_FolderManager::newFolderAlreadyListed()
{
    ManagerFixture f;
    f.folders.Add("/a/Sunsets", "Evening", 0);
    f.folders.Add("/b/Beach", "Beach", 0);
    QVERIFY(f.Show());
    // The path matches "/a/Sunsets" regardless of case, so no record is added, yet the list counts
    // as modified and the listed folder is made current.
    f.chooser.answers = {"/A/sunsets"};
    f.Button(IDC_NEW)->click();
    QVERIFY(f.Dlg().IsModified());
    QCOMPARE(f.CountShown(), QStringLiteral("2"));
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Evening", "Beach"}));
    // The tree sorts by label while the records keep their order.
    QCOMPARE(f.Labels(), (QStringList{"Beach", "Evening"}));
    QCOMPARE(f.Tree()->currentItem(), f.Folder("Evening"));
    f.Dlg().close();
}

void tst_FolderManager::findAddsNewFoldersOnly()
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    QVERIFY(MakeFolder(root + "/Photos"));
    QVERIFY(MakeFolder(root + "/Beach"));
    QVERIFY(MakeFolder(root + "/Small"));
    QVERIFY(MakeFile(root + "/Photos/a.jpg", 50000));
    QVERIFY(MakeFile(root + "/Beach/b.jpg", 50000));
    QVERIFY(MakeFile(root + "/Small/c.jpg", 100));

    ManagerFixture f;
    // The search runs over the fake roots with the setup's mask and minimum size.
    f.roots.roots = {root};
    f.setup.mask = "*.jpg";
    f.setup.minSize = 40000;
    f.folders.Add(root + "/PHOTOS", "Photos", 0); // listed in other letters
    QVERIFY(f.Show());
    // The timer must be armed before the click, which does not return until the find dialog
    // closes.
    DriveFindDialog(true);
    f.Button(IDC_FIND)->click();

    QVERIFY(f.Dlg().IsModified());
    // Photos is listed already and Small's only picture is 100 bytes, below minSize, so only Beach
    // is added, after the listed record.
    QCOMPARE(f.CountShown(), QStringLiteral("2"));
    const QList<Record> records = Records(f.Dlg().GetFolders());
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1].path, root + "/Beach");
    QCOMPARE(records[1].name, QByteArray("Beach"));
    f.Dlg().close();
}

void tst_FolderManager::findCancelledStillModifies()
{
    QTemporaryDir dir;
    ManagerFixture f;
    f.roots.roots = {QFile::encodeName(dir.path())};
    QVERIFY(f.Show());
    DriveFindDialog(false);
    f.Button(IDC_FIND)->click();
    // Running the find dialog marks the list modified even when it is closed without a search.
    QVERIFY(f.Dlg().IsModified());
    QCOMPARE(f.Dlg().GetFolderCount(), 0);
    QCOMPARE(f.CountShown(), QStringLiteral("0"));
    f.Dlg().close();
}

void tst_FolderManager::expandingShowsCountAndLocation_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstImage");
    // The first child shows the picture count or, with none, the setup's empty text; each has its
    // own image.
    QTest::newRow("two pictures") << 2 << true << "Images: 2" << 6;
    QTest::newRow("no pictures") << 0 << true << "No Photos Found!" << 5;
    QTest::newRow("folder gone") << 0 << false << "No Photos Found!" << 5;
}

void tst_FolderManager::expandingShowsCountAndLocation()
{
    QFETCH(int, pictures);
    QFETCH(bool, exists);
    QFETCH(QString, first);
    QFETCH(int, firstImage);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Pics";
    if (exists) {
        QVERIFY(MakeFolder(folder));
        QVERIFY(MakeFile(folder + "/notes.txt", 10));
        // notes.txt fails the mask and .hidden.jpg is not counted, so only the .JPG files, matched
        // regardless of case, make up the count.
        QVERIFY(MakeFile(folder + "/.hidden.jpg", 10));
    }
    for (int i = 0; i < pictures; ++i)
        QVERIFY(MakeFile(folder + "/p" + QByteArray::number(i) + ".JPG", 10));

    ManagerFixture f;
    f.setup.mask = "*.jpg";
    f.setup.emptyText = QStringLiteral("No Photos Found!");
    f.folders.Add(folder, "Pics", 0);
    QVERIFY(f.Show());
    QTreeWidgetItem* item = f.Folder("Pics");
    QVERIFY(item);
    // Expanding replaces the single path child with a count child and a location child.
    item->setExpanded(true);

    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(0), first);
    QCOMPARE(CFolderManagerDlg::GetItemImage(item->child(0)), firstImage);
    QCOMPARE(item->child(1)->text(0), "Location: " + QString::fromUtf8(folder));
    QCOMPARE(CFolderManagerDlg::GetItemImage(item->child(1)), 7);
    // The folder's image follows its state: 1 while expanded, 0 when collapsed.
    QCOMPARE(CFolderManagerDlg::GetItemImage(item), 1);
    item->setExpanded(false);
    QCOMPARE(CFolderManagerDlg::GetItemImage(item), 0);
    item->setExpanded(true);
    // Expanding again rebuilds the two children instead of adding more.
    QCOMPARE(item->childCount(), 2);
    QVERIFY(!f.Dlg().IsModified());
    f.Dlg().close();
}

void tst_FolderManager::oneFolderOpenAtATime()
{
    ManagerFixture f;
    f.folders.Add("/a", "A", 0);
    f.folders.Add("/b", "B", 0);
    QVERIFY(f.Show());
    QTreeWidgetItem* a = f.Folder("A");
    QTreeWidgetItem* b = f.Folder("B");
    a->setExpanded(true);
    b->setExpanded(true);
    // Expanding B collapsed A, and A's image went back to 0.
    QVERIFY(!a->isExpanded());
    QVERIFY(b->isExpanded());
    QCOMPARE(CFolderManagerDlg::GetItemImage(a), 0);
    f.Dlg().close();
}

void tst_FolderManager::hide_data()
{
    QTest::addColumn<int>("selectedChild"); // -2 nothing, -1 the folder, else that child
    QTest::addColumn<bool>("removed");
    QTest::newRow("nothing selected") << -2 << false;
    QTest::newRow("folder") << -1 << true;
    QTest::newRow("count item") << 0 << true;
    QTest::newRow("location item") << 1 << true;
}

void tst_FolderManager::hide()
{
    QFETCH(int, selectedChild);
    QFETCH(bool, removed);
    ManagerFixture f;
    f.folders.Add("/a/Beach", "Beach", 0);
    f.folders.Add("/a/Trip", "Trip", 0);
    f.folders.Add("/a/Zoo", "Zoo", 0);
    QVERIFY(f.Show());
    QTreeWidgetItem* trip = f.Folder("Trip");
    trip->setExpanded(true);
    // With -2 nothing is made current.
    if (selectedChild >= -1)
        f.Tree()->setCurrentItem(selectedChild < 0 ? trip : trip->child(selectedChild));

    // Hide acts on the current folder, or on the folder that a current child belongs to, and takes
    // it out of both list and tree.
    f.Button(IDC_HIDE)->click();
    if (!removed) {
        QCOMPARE(f.CountShown(), QStringLiteral("3"));
        QVERIFY(!f.Dlg().IsModified());
        QCOMPARE(f.Labels(), (QStringList{"Beach", "Trip", "Zoo"}));
        f.Dlg().close();
        return;
    }
    QCOMPARE(f.CountShown(), QStringLiteral("2"));
    QVERIFY(f.Dlg().IsModified());
    QCOMPARE(f.Labels(), (QStringList{"Beach", "Zoo"}));
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Beach", "Zoo"}));

    // Each Hide takes one more off the count.
    f.Tree()->setCurrentItem(f.Folder("Zoo"));
    f.Button(IDC_HIDE)->click();
    QCOMPARE(f.CountShown(), QStringLiteral("1"));
    QCOMPARE(Names(f.Dlg().GetFolders()), QByteArrayList{"Beach"});
    f.Dlg().close();
}

void tst_FolderManager::rename_data()
{
    QTest::addColumn<bool>("onChild");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QByteArray>("name"); // what the record keeps
    QTest::newRow("new name") << false << "Holidays" << false << QByteArray("Holidays");
    // Another folder's name is accepted, so names need not stay unique after a rename.
    QTest::newRow("another folder's name") << false << "Beach" << false << QByteArray("Beach");
    // An empty name leaves the old one.
    QTest::newRow("empty") << false << "" << false << QByteArray("Trip");
    QTest::newRow("cancelled") << false << "Holidays" << true << QByteArray("Trip");
    // A typed name is cut to 59 bytes, like an added one.
    QTest::newRow("too long") << false << QString(70, 'N') << false << QByteArray(59, 'N');
    // Only folder items can be renamed; a child gets no editor.
    QTest::newRow("child item") << true << "Holidays" << false << QByteArray("Trip");
}

void tst_FolderManager::rename()
{
    QFETCH(bool, onChild);
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QByteArray, name);
    ManagerFixture f;
    f.folders.Add("/a/Beach", "Beach", 0);
    f.folders.Add("/a/Trip", "Trip", 0);
    QVERIFY(f.Show());
    QTreeWidgetItem* trip = f.Folder("Trip");
    trip->setExpanded(true);
    f.Tree()->setCurrentItem(onChild ? trip->child(0) : trip);

    // Rename opens an in-place QLineEdit inside the tree.
    f.Button(IDC_RENAME)->click();
    auto* editor = f.Tree()->findChild<QLineEdit*>();
    if (onChild) {
        QCOMPARE(editor, nullptr);
    } else {
        QVERIFY(editor);
        editor->setText(typed);
        // Escape drops the typed text; Return commits it from the event loop, which EndEdit waits
        // for.
        QVERIFY(EndEdit(editor, cancel ? Qt::Key_Escape : Qt::Key_Return));
    }
    const bool changed = name != "Trip";
    QCOMPARE(f.Dlg().IsModified(), changed);
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Beach", name}));
    QCOMPARE(trip->text(0), QString::fromUtf8(name));
    // A rename changes the name only, never the path.
    QCOMPARE(Records(f.Dlg().GetFolders())[1].path, QByteArray("/a/Trip"));
    f.Dlg().close();
}

void tst_FolderManager::renameWithNothingSelectedEditsFirst()
{
    ManagerFixture f;
    f.folders.Add("/a/Zoo", "Zoo", 0);
    f.folders.Add("/a/Beach", "Beach", 0);
    QVERIFY(f.Show());
    f.Tree()->clearSelection();
    f.Tree()->setCurrentItem(nullptr);
    // With no current item Rename edits the first tree item; the tree is sorted, so that is Beach,
    // record 1, and the records become Zoo, Coast.
    f.Button(IDC_RENAME)->click();
    auto* editor = f.Tree()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("Coast"));
    QVERIFY(EndEdit(editor, Qt::Key_Return));
    QCOMPARE(Names(f.Dlg().GetFolders()), (QByteArrayList{"Zoo", "Coast"}));
    f.Dlg().close();
}

void tst_FolderManager::destroyedWhileEditing()
{
    // Held in a unique_ptr so the fixture, and with it the dialog and its list, can be destroyed
    // while the editor is still open.
    auto f = std::make_unique<ManagerFixture>();
    f->folders.Add("/a/Zoo", "Zoo", 0);
    QVERIFY(f->Show());
    f->Dlg().activateWindow();
    // The window must be active for the editor to take focus, which is checked below.
    QVERIFY(QTest::qWaitForWindowActive(&f->Dlg()));
    f->Tree()->setCurrentItem(f->Folder("Zoo"));
    f->Button(IDC_RENAME)->click();
    auto* editor = f->Tree()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QVERIFY(editor->hasFocus());
    editor->setText(QStringLiteral("typed"));
    f.reset(); // must neither crash nor touch the destroyed list
}

void tst_FolderManager::cancelLeavesCallerListAlone()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Photos.dat"));
    CFolderList page;
    // Loading the new file fails but sets the path that Save writes to.
    QVERIFY(!page.Load(file));
    page.Add("/a/Beach", "Beach", 0);
    page.Add("/a/Trip", "Trip", 0);
    QVERIFY(page.Save());
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();

    ManagerFixture f;
    // Assign gives the fixture a copy of the page's list.
    f.folders.Assign(page);
    QVERIFY(f.Show());
    f.chooser.answers = {"/b/New"};
    f.Button(IDC_NEW)->click();
    f.Tree()->setCurrentItem(f.Folder("Beach"));
    f.Button(IDC_HIDE)->click();
    // Button 2 ends the dialog as Rejected.
    f.Button(2)->click();
    QCOMPARE(f.Dlg().result(), int(QDialog::Rejected));

    // After New, Hide and Cancel the page's records, flag and file are as before.
    QCOMPARE(Names(page), (QByteArrayList{"Beach", "Trip"}));
    QVERIFY(!page.IsModified());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), before);
}

void tst_FolderManager::doModalGivesEditedList_data()
{
    QTest::addColumn<QByteArray>("added"); // the chooser's answer to "&New"; empty: no click
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QByteArrayList>("names");
    QTest::newRow("OK after New") << QByteArray("/b/New") << 1 << true
                                  << QByteArrayList{"Beach", "New"};
    // A listed folder added again changes no name but marks the list modified, so OK still gives a
    // list.
    QTest::newRow("OK after New of a listed folder")
        << QByteArray("/A/BEACH") << 1 << true << QByteArrayList{"Beach"};
    // OK with no change gives nothing.
    QTest::newRow("OK unchanged") << QByteArray() << 1 << false << QByteArrayList{};
    QTest::newRow("Cancel after New") << QByteArray("/b/New") << 2 << false << QByteArrayList{};
}

void tst_FolderManager::doModalGivesEditedList()
{
    QFETCH(QByteArray, added);
    QFETCH(int, button);
    QFETCH(bool, given);
    QFETCH(QByteArrayList, names);
    ManagerFixture f;
    f.folders.Add("/a/Beach", "Beach", 0);
    if (!added.isEmpty())
        f.chooser.answers = {added};
    // The timer, with the dialog as its context, fires inside DoModal's event loop and clicks the
    // buttons there.
    QTimer::singleShot(0, &f.Dlg(), [&] {
        if (!added.isEmpty())
            f.Button(IDC_NEW)->click();
        f.Button(button)->click();
    });
    // DoModal gives the edited list only when OK ends a session that modified it.
    const std::optional<CFolderList> edited = f.Dlg().DoModal();
    QCOMPARE(edited.has_value(), given);
    if (edited)
        QCOMPARE(Names(*edited), names);
    // The caller's list is a copy the dialog never touches.
    QCOMPARE(Names(f.folders), QByteArrayList{"Beach"});
}

void tst_FolderManager::titleAndInitialState()
{
    ManagerFixture plain;
    QVERIFY(plain.Show());
    // With no title in the setup the dialog shows a default one.
    QCOMPARE(plain.Dlg().windowTitle(), QStringLiteral("My Photo Folders"));
    QCOMPARE(plain.CountShown(), QStringLiteral("0"));
    plain.Dlg().close();

    ManagerFixture f;
    f.setup.title = QStringLiteral("My Background Folders");
    f.folders.Add("/a/Zoo", "Zoo", 0);
    f.folders.Add("/a/beach", "beach", 0);
    f.folders.Add("/a/Attic", "Attic", 0);
    QVERIFY(f.Show());
    QCOMPARE(f.Dlg().windowTitle(), QStringLiteral("My Background Folders"));
    QCOMPARE(f.CountShown(), QStringLiteral("3"));
    // Labels are sorted regardless of letter case.
    QCOMPARE(f.Labels(), (QStringList{"Attic", "beach", "Zoo"}));
    QVERIFY(!f.Dlg().IsModified());
    // Each button is found by the object name that is its number.
    for (int number : {1, 2, 3, 4, 5, 1049})
        QVERIFY2(f.Button(number), qPrintable(QString::number(number)));
    QCOMPARE(f.Button(IDC_NEW)->text(), QStringLiteral("&New"));
    QCOMPARE(f.Button(IDC_FIND)->text(), QStringLiteral("&Find"));
    QCOMPARE(f.Button(IDC_HIDE)->text(), QStringLiteral("&Hide"));
    QCOMPARE(f.Button(IDC_RENAME)->text(), QStringLiteral("Rena&me"));
    // Button 1 is the default, which is why Return accepts.
    QVERIFY(f.Button(1)->isDefault());
    f.Dlg().close();
}

void tst_FolderManager::keyboard()
{
    // Return on the tree accepts the dialog and Escape rejects it; either way it closes.
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted},
                                      std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        ManagerFixture f;
        f.folders.Add("/a/Zoo", "Zoo", 0);
        QVERIFY(f.Show());
        f.Tree()->setFocus();
        f.Tree()->setCurrentItem(f.Folder("Zoo"));
        QTest::keyClick(f.Tree(), key);
        QCOMPARE(f.Dlg().result(), int(result));
        QVERIFY(!f.Dlg().isVisible());
    }
}

void tst_FolderManager::help()
{
    ManagerFixture f;
    QVERIFY(f.Show());
    // Key events reach the dialog only once its window is active.
    f.Dlg().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Dlg()));

    // F1 asks the help viewer for the dialog's context topic.
    QTest::keyClick(f.Tree(), Qt::Key_F1);
    QCOMPARE(f.help.requests.size(), 1);
    QCOMPARE(f.help.requests[0].first, HelpCommand::Context);
    QCOMPARE(f.help.requests[0].second, 0x20000u + 146u);

    // What's This on a control asks for its popup topic.
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(1, 1),
                         f.Button(IDC_FIND)->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(f.Button(IDC_FIND), &whatsThis);
    QCOMPARE(f.help.requests.size(), 2);
    QCOMPARE(f.help.requests[1].first, HelpCommand::ContextPopup);
    QCOMPARE(f.help.requests[1].second, 0x10000u + 4u);

    // When the viewer reports help as unavailable, the dialog shows a message instead.
    f.help.available = false;
    QTest::keyClick(f.Tree(), Qt::Key_F1);
    QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Failed to launch help.")});
    f.Dlg().close();
}

QTEST_MAIN(tst_FolderManager)
#include "tst_FolderManager.moc"

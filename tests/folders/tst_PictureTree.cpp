/*
 * Exercises CPictureTree, a tree widget whose top-level items are picture folders and whose
 * children are the image files matching a mask, read from disk only when needed. A new folder
 * holds one placeholder child that shows the empty-folder text; the first expansion, FindFile or
 * FillFolder reads the folder through CFileFinder and replaces that child, while a folder that
 * turned out empty is read again at each expansion. The helpers build temporary folders, read back
 * labels and image indexes, list what the finder itself returns for comparison, and end in-place
 * edits. Further cases cover the context menu, the Delete key, the label-edit handler, the path
 * split and join helpers, and CImageStrip icons. A test that shows the tree closes it again, and
 * cleanup checks this.
 */
#include "tests/folders/FolderFixture.h"
#include "tests/support/MouseClicks.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CImageStrip.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/folders/FolderText.h"
#include "wizard/resources/ResourceIds.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using FolderFixture::MakeFile;
using FolderFixture::MakeFolder;

namespace {
// Joins the temporary folder's path, in local file-name encoding, and a relative name with one
// slash.
QByteArray Bytes(const QTemporaryDir& dir, const char* relative)
{
    return QFile::encodeName(dir.path()) + '/' + relative;
}

// A tree with the mask "*.jpg" over one new folder that holds one picture.
struct OnePictureFolder
{
    // Declared before tree, so the tree is destroyed first and the files it lists still exist
    // while it goes.
    QTemporaryDir dir;
    CPictureTree tree;
    QByteArray path;
    // The folder's top-level item; it stays null until Make succeeds.
    QTreeWidgetItem* folder = nullptr;

    // Returns false if the folder or its 10-byte picture cannot be created, or if AddFolder gives
    // no item; the empty-folder text is left empty.
    bool Make(const char* name, const char* picture = "p.jpg")
    {
        path = Bytes(dir, name);
        if (!MakeFolder(path) || !MakeFile(path + '/' + picture, 10))
            return false;
        // The mask is set before AddFolder, so the folder is later read with *.jpg.
        tree.SetMask("*.jpg", QString());
        folder = tree.AddFolder(path, name);
        return folder != nullptr;
    }
};

// Column-0 texts of the item's direct children, in view order.
QStringList Labels(const QTreeWidgetItem* folder)
{
    QStringList labels;
    for (int i = 0; i < folder->childCount(); ++i)
        labels.append(folder->child(i)->text(0));
    return labels;
}

QStringList TopLabels(const QTreeWidget& tree)
{
    QStringList labels;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        labels.append(tree.topLevelItem(i)->text(0));
    return labels;
}

// What the finder lists for the folder, in the order the tree asks of it:
// the tree must show exactly this, not a filtered or reordered copy.
QStringList Enumerated(const QByteArray& folder, const QByteArray& mask)
{
    QStringList names;
    CFileFinder finder(folder);
    finder.SetOrder(CFileFinder::Order::Name);
    QByteArray name;
    // If the mask is refused, the listing is empty, and any test comparing against it then expects
    // no pictures.
    if (finder.SetMask(mask, false)) {
        while (finder.Next(name))
            names.append(QString::fromUtf8(name));
    }
    return names;
}

// Returns (-1, -1) when the tree reports no image, so a failure shows up in the pair comparison.
QPair<int, int> Images(const CPictureTree& tree, const QTreeWidgetItem* item)
{
    int image = -1, selected = -1;
    if (!tree.GetItemImage(item, image, selected))
        return {-1, -1};
    return {image, selected};
}

// The view's in-place editor is a QLineEdit child; null means no edit is open.
QLineEdit* OpenEditor(QWidget* tree)
{
    return tree->findChild<QLineEdit*>();
}

// Ends an in-place edit with `key` and waits until the editor is gone: the
// view commits a confirmed edit from the event loop.
bool EndEdit(QLineEdit* editor, Qt::Key key)
{
    // QPointer becomes null once the editor is deleted; qWaitFor returns false if that has not
    // happened before its timeout.
    QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, key);
    return QTest::qWaitFor([&] { return open.isNull(); });
}
} // namespace

class tst_PictureTree : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and fails while any top-level widget is still visible, so a test that
    // shows the tree must close it.
    void cleanup();

    void expandingFillsOnce();
    void childrenInNameOrder();
    void emptyFolderIsReadAtEachExpansion();
    void chosenPictureSurvivesCollapse();
    void keyboardAndDoubleClickOpenFolders();
    void findFile_data();
    void findFile();
    void findFileReadsFolderOnce();
    void selectedFileKeepsNameBytes();
    void foldersSortedAndDuplicatesKept();
    void manyFoldersAddedInOneInsertion();
    void deletingItems();
    void menuStates_data();
    void menuStates();
    void menuCommands();
    void deleteKey_data();
    void deleteKey();
    void labelEdit_data();
    void labelEdit();
    void destroyedWhileEditing();
    void pathHelpers_data();
    void pathHelpers();
    void imageStrip();

private:
    QTemporaryDir m_dir;
};

void tst_PictureTree::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](QWidget* w) { return w->isVisible(); }));
}

void tst_PictureTree::expandingFillsOnce()
{
    QTemporaryDir dir;
    const QByteArray folder = Bytes(dir, "Trip");
    QVERIFY(MakeFolder(folder));
    // Enumerated must return three of these five names, so the mask takes A.JPG and c.png but not
    // .hidden.jpg or notes.txt.
    for (const char* name : {"b.jpg", "A.JPG", "c.png", ".hidden.jpg", "notes.txt"})
        QVERIFY(MakeFile(folder + '/' + name, 10));

    CPictureTree tree;
    tree.SetMask("*.jpg;*.png", QStringLiteral("No Photos Found!"));
    QTreeWidgetItem* item = tree.AddFolder(folder, "Trip");
    QVERIFY(item);
    // Before expansion nothing is read: the only child is the placeholder showing the mask's empty
    // text.
    QCOMPARE(Labels(item), QStringList{QStringLiteral("No Photos Found!")});
    QCOMPARE(tree.GetItemData(item->child(0)), ITEM_PLACEHOLDER);
    // Image indexes are pairs of normal and selected: 5 for the placeholder, 0 for a closed
    // folder, 1 for an open one, and 2 and 3 for a picture.
    QCOMPARE(Images(tree, item->child(0)), qMakePair(5, 5));
    QCOMPARE(Images(tree, item), qMakePair(0, 0));

    item->setExpanded(true);
    const QStringList expected = Enumerated(folder, "*.jpg;*.png");
    QCOMPARE(expected.size(), 3);
    QCOMPARE(Labels(item), expected);
    for (int i = 0; i < item->childCount(); ++i) {
        QCOMPARE(tree.GetItemData(item->child(i)), ITEM_PICTURE);
        QCOMPARE(Images(tree, item->child(i)), qMakePair(2, 3));
    }
    QCOMPARE(Images(tree, item), qMakePair(1, 1));

    // A file that appears later is not seen: the folder is not read again.
    QVERIFY(MakeFile(folder + "/d.jpg", 10));
    item->setExpanded(false);
    // Closing the folder puts its image back to the closed pair.
    QCOMPARE(Images(tree, item), qMakePair(0, 0));
    item->setExpanded(true);
    QCOMPARE(Labels(item), expected);
}

void tst_PictureTree::childrenInNameOrder()
{
    QTemporaryDir dir;
    const QByteArray folder = Bytes(dir, "Evening");
    QVERIFY(MakeFolder(folder));
    // Made out of order both ways, so that neither the order of making nor
    // its reverse, as some file systems list, reads as sorted.
    for (const char* name : {"Sunset2.jpg", "sunset10.jpg", "beach.png", "Sunset1.jpg",
                             "sunset3.JPG", "Anchor.png", "notes.txt"})
        QVERIFY(MakeFile(folder + '/' + name, 10));

    CPictureTree tree;
    tree.SetMask("*.jpg;*.png", QStringLiteral("No Photos Found!"));
    QTreeWidgetItem* item = tree.AddFolder(folder, "Evening");
    // Six of the seven files match; notes.txt is left out.
    QCOMPARE(tree.FillFolder(item), 6);
    // Pattern by pattern, by name within each.
    QCOMPARE(Labels(item), (QStringList{"Sunset1.jpg", "Sunset2.jpg", "sunset3.JPG", "sunset10.jpg",
                                        "Anchor.png", "beach.png"}));
}

void tst_PictureTree::emptyFolderIsReadAtEachExpansion()
{
    QTemporaryDir dir;
    const QByteArray folder = Bytes(dir, "Empty");
    QVERIFY(MakeFolder(folder));
    CPictureTree tree;
    tree.SetMask("*.jpg", QStringLiteral("No Photos Found!"));
    QTreeWidgetItem* empty = tree.AddFolder(folder, "Empty");
    // This folder is never created, yet it is handled like an empty one.
    QTreeWidgetItem* missing = tree.AddFolder(Bytes(dir, "Gone"), "Gone");

    empty->setExpanded(true);
    missing->setExpanded(true);
    QCOMPARE(Labels(empty), QStringList{QStringLiteral("No Photos Found!")});
    QCOMPARE(Labels(missing), QStringList{QStringLiteral("No Photos Found!")});
    QCOMPARE(tree.GetItemData(empty->child(0)), ITEM_PLACEHOLDER);

    QVERIFY(MakeFile(folder + "/new.jpg", 10));
    empty->setExpanded(false);
    empty->setExpanded(true);
    // Because the folder held nothing at its first reading, the second expansion reads it again
    // and finds the new file.
    QCOMPARE(Labels(empty), QStringList{QStringLiteral("new.jpg")});
    QCOMPARE(tree.GetItemData(empty->child(0)), ITEM_PICTURE);
}

void tst_PictureTree::chosenPictureSurvivesCollapse()
{
    OnePictureFolder f;
    QVERIFY(f.Make("One", "only.jpg"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* item = f.folder;
    item->setExpanded(true);
    QTreeWidgetItem* picture = item->child(0);
    tree.SetItemData(picture, ITEM_CHOSEN);
    // Marks the picture as chosen with image 4, state that a re-read of the folder would lose.
    tree.SetItemImage(picture, 4, 4);

    item->setExpanded(false);
    item->setExpanded(true);
    QCOMPARE(item->childCount(), 1);
    // The same item object remains, which shows that a folder with pictures is not read again when
    // reopened.
    QCOMPARE(item->child(0), picture);
    QCOMPARE(tree.GetItemData(picture), ITEM_CHOSEN);
    QCOMPARE(Images(tree, picture), qMakePair(4, 4));
}

void tst_PictureTree::keyboardAndDoubleClickOpenFolders()
{
    OnePictureFolder f;
    QVERIFY(f.Make("Keys", "k.jpg"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* item = f.folder;
    // The tree names itself with a fixed id string.
    QCOMPARE(tree.objectName(), QStringLiteral("1010"));
    // With no root decoration there are no expand controls beside folders, so keys and
    // double-clicks are the only ways to open them.
    QVERIFY(!tree.rootIsDecorated());
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // Makes the folder current, so the arrow keys act on it.
    tree.SelectItem(item);

    QTest::keyClick(&tree, Qt::Key_Right);
    QVERIFY(item->isExpanded());
    QCOMPARE(Labels(item), QStringList{QStringLiteral("k.jpg")});
    QTest::keyClick(&tree, Qt::Key_Left);
    QVERIFY(!item->isExpanded());

    QSignalSpy doubleClicks(&tree, &CPictureTree::DoubleClick);
    const QPoint centre = tree.visualItemRect(item).center();
    // Each double-click toggles the folder and emits DoubleClick once.
    DoubleClickAt(tree.viewport(), centre);
    QVERIFY(item->isExpanded());
    QCOMPARE(doubleClicks.count(), 1);
    DoubleClickAt(tree.viewport(), centre);
    QVERIFY(!item->isExpanded());
    QCOMPARE(doubleClicks.count(), 2);
    tree.close();
}

void tst_PictureTree::findFile_data()
{
    QTest::addColumn<QByteArray>("relative"); // "" = not expected to be found
    QTest::addColumn<QByteArray>("asked");
    QTest::newRow("same case") << QByteArray("Trip/Beach.jpg") << QByteArray("Trip/Beach.jpg");
    QTest::newRow("folder in other case")
        << QByteArray("Trip/Beach.jpg") << QByteArray("TRIP/Beach.jpg");
    QTest::newRow("file in other case")
        << QByteArray("Trip/Beach.jpg") << QByteArray("Trip/bEACH.JPG");
    QTest::newRow("both in other case")
        << QByteArray("Trip/Beach.jpg") << QByteArray("trip/beach.jpg");
    QTest::newRow("file not there") << QByteArray() << QByteArray("Trip/Dunes.jpg");
    QTest::newRow("file outside the mask") << QByteArray() << QByteArray("Trip/notes.txt");
    // Other holds Beach.jpg on disk but was never added, so it is not searched.
    QTest::newRow("folder not listed") << QByteArray() << QByteArray("Other/Beach.jpg");
    // The name part is empty, so no picture can match.
    QTest::newRow("folder itself") << QByteArray() << QByteArray("Trip/");
    // The placeholder's text is not a file and must not be found.
    QTest::newRow("placeholder text") << QByteArray() << QByteArray("Empty/Nothing Found!");
}

void tst_PictureTree::findFile()
{
    QFETCH(QByteArray, relative);
    QFETCH(QByteArray, asked);
    QTemporaryDir dir;
    QVERIFY(MakeFolder(Bytes(dir, "Trip")));
    QVERIFY(MakeFolder(Bytes(dir, "Empty")));
    QVERIFY(MakeFolder(Bytes(dir, "Other")));
    QVERIFY(MakeFile(Bytes(dir, "Trip/Beach.jpg"), 10));
    QVERIFY(MakeFile(Bytes(dir, "Trip/notes.txt"), 10));
    QVERIFY(MakeFile(Bytes(dir, "Other/Beach.jpg"), 10));
    CPictureTree tree;
    tree.SetMask("*.jpg", QStringLiteral("Nothing Found!"));
    tree.AddFolder(Bytes(dir, "Trip"), "Trip");
    tree.AddFolder(Bytes(dir, "Empty"), "Empty");

    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    QTreeWidgetItem* found = tree.FindFile(base + asked);
    if (relative.isEmpty()) {
        QCOMPARE(found, nullptr);
        // A relative path finds nothing either.
        QCOMPARE(tree.FindFile(asked), nullptr);
        return;
    }
    QVERIFY(found);
    QCOMPARE(tree.GetItemData(found), ITEM_PICTURE);
    tree.SelectItem(found);
    QByteArray selected;
    QVERIFY(tree.GetSelectedFile(selected));
    // The path comes back with the names as they are on disk: asking for trip/beach.jpg yields
    // base + Trip/Beach.jpg.
    QCOMPARE(selected, base + relative);
}

void tst_PictureTree::findFileReadsFolderOnce()
{
    OnePictureFolder f;
    QVERIFY(f.Make("Once", "first.jpg"));
    CPictureTree& tree = f.tree;
    const QByteArray& folder = f.path;
    QTreeWidgetItem* item = f.folder;

    // FindFile reads the folder and matches regardless of case, yet leaves the folder closed.
    QTreeWidgetItem* first = tree.FindFile(folder + "/FIRST.JPG");
    QVERIFY(first);
    QCOMPARE(first->parent(), item);
    QVERIFY(!item->isExpanded());
    // Selecting it opens the folder without reading it again.
    tree.SelectItem(first);
    QCOMPARE(tree.GetSelectedItem(), first);

    // Read once: a picture added afterwards is not found, and expanding the
    // folder keeps the items FindFile made.
    QVERIFY(MakeFile(folder + "/second.jpg", 10));
    // The folder has already been read, so FindFile does not read it again to look for the later
    // file.
    QCOMPARE(tree.FindFile(folder + "/second.jpg"), nullptr);
    item->setExpanded(true);
    // The single child is the item FindFile made, so expanding did not rebuild the children.
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0), first);
}

void tst_PictureTree::selectedFileKeepsNameBytes()
{
    const QByteArray latin1Name("caf\xe9.jpg"); // not valid UTF-8
    OnePictureFolder f;
    QVERIFY(f.Make("Raw", latin1Name.constData()));
    CPictureTree& tree = f.tree;
    const QByteArray& folder = f.path;
    QTreeWidgetItem* item = f.folder;

    QByteArray path;
    QVERIFY(!tree.GetSelectedFile(path)); // nothing selected
    tree.SelectItem(item);
    QVERIFY(!tree.GetSelectedFile(path)); // a folder
    // Only folders have a folder path; the picture case below returns false.
    QVERIFY(tree.GetFolderPath(item, path));
    QCOMPARE(path, folder);
    // The folder has not been read yet, so child 0 is still the placeholder, which is not a file.
    tree.SelectItem(item->child(0));
    QVERIFY(!tree.GetSelectedFile(path)); // the placeholder

    QTreeWidgetItem* picture = tree.FindFile(folder + '/' + latin1Name);
    QVERIFY(picture);
    // The name must come back as the exact bytes; passing through UTF-8 text would replace the
    // invalid byte.
    QCOMPARE(tree.GetItemFileName(picture), latin1Name);
    tree.SelectItem(picture);
    QVERIFY(tree.GetSelectedFile(path));
    QCOMPARE(path, folder + '/' + latin1Name);
    QVERIFY(!tree.GetFolderPath(picture, path));
    // QTemporaryDir cannot name this file to remove it.
    QCOMPARE(::unlink((folder + '/' + latin1Name).constData()), 0);
}

void tst_PictureTree::foldersSortedAndDuplicatesKept()
{
    CPictureTree tree;
    // Folders are placed by label, not by path, and no duplicate check is made.
    tree.AddFolder("/p/beta", "beta");
    tree.AddFolder("/p/Alpha", "Alpha");
    tree.AddFolder("/p/gamma", "Gamma");
    tree.AddFolder("/q/alpha", "alpha");
    QTreeWidgetItem* again = tree.AddFolder("/p/beta", "beta");
    // Alpha and alpha compare equal and keep their order of adding, and the second beta goes after
    // the first.
    QCOMPARE(TopLabels(tree), (QStringList{"Alpha", "alpha", "beta", "beta", "Gamma"}));
    QByteArray path;
    QVERIFY(tree.GetFolderPath(tree.topLevelItem(1), path));
    QCOMPARE(path, QByteArray("/q/alpha"));
    QCOMPARE(tree.topLevelItem(3), again);
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        QCOMPARE(tree.CountChildren(tree.topLevelItem(i)), 1);
}

void tst_PictureTree::manyFoldersAddedInOneInsertion()
{
    // A damaged list of 100,000 empty records among a few real ones: sorted
    // once and added to the view in one insertion, not one by one, each
    // searching the folders before it (hours for such a list).
    QList<QPair<QByteArray, QByteArray>> folders{{"/p/beta", "beta"}, {"/p/Alpha", "Alpha"}};
    for (int i = 0; i < 100000; ++i)
        folders.append(qMakePair(QByteArray(), QByteArray()));
    folders.append(qMakePair(QByteArray("/q/alpha"), QByteArray("alpha")));
    CPictureTree tree;
    QSignalSpy inserted(tree.model(), &QAbstractItemModel::rowsInserted);
    tree.AddFolders(folders);
    QCOMPARE(tree.topLevelItemCount(), folders.size());
    // A single rowsInserted signal proves that one insertion was made for the whole list.
    QCOMPARE(inserted.count(), 1);
    // Empty labels sort first, so the three real folders start at index 100000.
    QCOMPARE(TopLabels(tree).mid(100000), (QStringList{"Alpha", "alpha", "beta"}));
    QVERIFY(TopLabels(tree).first().isEmpty());
    QByteArray path;
    QVERIFY(tree.GetFolderPath(tree.topLevelItem(100001), path));
    QCOMPARE(path, QByteArray("/q/alpha")); // equal labels keep the list's order

    // Added to a tree that has folders, each goes to its sorted place.
    tree.AddFolders({{"/r/able", "able"}, {"/r/zed", "Zed"}});
    // able comes before Alpha and Zed after beta, so labels compare without regard to case.
    QCOMPARE(TopLabels(tree).mid(100000), (QStringList{"able", "Alpha", "alpha", "beta", "Zed"}));
}

void tst_PictureTree::deletingItems()
{
    CPictureTree tree;
    QTreeWidgetItem* a = tree.AddFolder("/p/a", "a");
    tree.AddFolder("/p/b", "b");
    tree.AddFolder("/p/c", "c");
    // The placeholder is not a folder, so DeleteFolder refuses it and returns false.
    QVERIFY(!tree.DeleteFolder(a->child(0)));
    QCOMPARE(a->childCount(), 1);
    tree.DeleteChildren(a);
    QCOMPARE(tree.CountChildren(a), 0);
    QVERIFY(tree.DeleteFolder(a));
    QCOMPARE(tree.topLevelItemCount(), 2);
    // Returns how many folders were removed, which is 0 on an empty tree.
    QCOMPARE(tree.DeleteAllFolders(), 2);
    QCOMPARE(tree.topLevelItemCount(), 0);
    QCOMPARE(tree.DeleteAllFolders(), 0);
}

void tst_PictureTree::menuStates_data()
{
    QTest::addColumn<int>("selection"); // 0 nothing, 1 folder, 2 picture, 3 placeholder
    QTest::addColumn<bool>("selectEnabled");
    QTest::addColumn<bool>("folderCommandsEnabled");
    QTest::newRow("nothing selected") << 0 << false << true;
    QTest::newRow("folder") << 1 << false << true;
    QTest::newRow("picture") << 2 << true << false;
    QTest::newRow("placeholder") << 3 << true << false;
}

void tst_PictureTree::menuStates()
{
    QFETCH(int, selection);
    QFETCH(bool, selectEnabled);
    QFETCH(bool, folderCommandsEnabled);
    OnePictureFolder f;
    QVERIFY(f.Make("Full"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* full = f.folder;
    // Without a menu id, no menu is built.
    QCOMPARE(tree.CreateContextMenu(&tree), nullptr); // no menu id yet
    tree.SetMenuId(IDR_TREE_MENU);
    // This folder is never created, so expanding it leaves its placeholder in place.
    QTreeWidgetItem* empty = tree.AddFolder(Bytes(f.dir, "Nothing"), "Nothing");
    // Open both first: opening the empty folder reads it again and replaces
    // its placeholder.
    full->setExpanded(true);
    empty->setExpanded(true);
    // Indexed by the selection column: nothing, the folder, its picture, and the other folder's
    // placeholder.
    QTreeWidgetItem* selected[] = {nullptr, full, full->child(0), empty->child(0)};
    tree.SelectItem(selected[selection]);

    std::unique_ptr<QMenu> menu = tree.CreateContextMenu(&tree);
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("&Select"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Rena&me"));
    QCOMPARE(actions[2]->text(), QStringLiteral("&Hide"));
    // Each action carries its command id as a string object name.
    QCOMPARE(actions[0]->objectName(), QStringLiteral("32804"));
    QCOMPARE(actions[1]->objectName(), QStringLiteral("32805"));
    QCOMPARE(actions[2]->objectName(), QStringLiteral("32806"));
    QCOMPARE(actions[0]->isEnabled(), selectEnabled);
    QCOMPARE(actions[1]->isEnabled(), folderCommandsEnabled);
    QCOMPARE(actions[2]->isEnabled(), folderCommandsEnabled);
    // Select is the default action only when it is enabled.
    QCOMPARE(menu->defaultAction(), selectEnabled ? actions[0] : nullptr);
}

void tst_PictureTree::menuCommands()
{
    OnePictureFolder f;
    QVERIFY(f.Make("F"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* folder = f.folder;
    tree.SetMenuId(IDR_TREE_MENU);
    folder->setExpanded(true);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy selects(&tree, &CPictureTree::SelectCommand);
    QSignalSpy hides(&tree, &CPictureTree::HideRequest);

    // With nothing selected, Rename and Hide are offered but do nothing.
    tree.SelectItem(nullptr);
    std::unique_ptr<QMenu> menu = tree.CreateContextMenu(&tree);
    // Rename and Hide are enabled here, but with nothing selected they open no editor and emit no
    // request.
    menu->actions()[1]->trigger();
    QCOMPARE(OpenEditor(&tree), nullptr);
    menu->actions()[2]->trigger();
    QCOMPARE(hides.count(), 0);
    QCOMPARE(tree.topLevelItemCount(), 1);

    tree.SelectItem(folder->child(0));
    menu = tree.CreateContextMenu(&tree);
    // Select on a picture emits SelectCommand once.
    menu->actions()[0]->trigger();
    QCOMPARE(selects.count(), 1);

    tree.SelectItem(folder);
    menu = tree.CreateContextMenu(&tree);
    // Hide on a folder emits HideRequest and removes the folder from the tree.
    menu->actions()[2]->trigger();
    QCOMPARE(hides.count(), 1);
    QCOMPARE(tree.topLevelItemCount(), 0);
    tree.close();
}

void tst_PictureTree::deleteKey_data()
{
    QTest::addColumn<int>("selection"); // 0 nothing, 1 folder, 2 picture, 3 placeholder
    QTest::addColumn<bool>("hidden");
    QTest::newRow("nothing selected") << 0 << false;
    QTest::newRow("folder") << 1 << true;
    QTest::newRow("picture") << 2 << false;
    QTest::newRow("placeholder") << 3 << false;
}

void tst_PictureTree::deleteKey()
{
    QFETCH(int, selection);
    QFETCH(bool, hidden);
    OnePictureFolder f;
    QVERIFY(f.Make("Full"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* full = f.folder;
    QTreeWidgetItem* empty = tree.AddFolder(Bytes(f.dir, "Nothing"), "Nothing");
    // Open both first: opening the empty folder reads it again and replaces
    // its placeholder.
    full->setExpanded(true);
    empty->setExpanded(true);
    QTreeWidgetItem* selected[] = {nullptr, full, full->child(0), empty->child(0)};
    tree.SelectItem(selected[selection]);

    // The owner must still find the folder while it handles the request.
    QByteArray pathSeen;
    int foldersSeen = -1;
    // Records what the tree shows while the signal is emitted: two folders means the folder is
    // removed only after the owner has handled the request.
    connect(&tree, &CPictureTree::HideRequest, this, [&] {
        tree.GetFolderPath(tree.GetSelectedItem(), pathSeen);
        foldersSeen = tree.topLevelItemCount();
    });
    QTest::keyClick(&tree, Qt::Key_Delete);

    if (hidden) {
        QCOMPARE(pathSeen, f.path);
        QCOMPARE(foldersSeen, 2);
        QCOMPARE(TopLabels(tree), QStringList{QStringLiteral("Nothing")});
    } else {
        // -1 means HideRequest was never emitted, so no row removed anything.
        QCOMPARE(foldersSeen, -1);
        QCOMPARE(TopLabels(tree), (QStringList{"Full", "Nothing"}));
        QCOMPARE(full->childCount(), 1);
    }
}

void tst_PictureTree::labelEdit_data()
{
    QTest::addColumn<bool>("onPicture");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ownerAccepts");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("label");
    // How many times the label-edit handler should be called; an empty or cancelled edit, or an
    // edit on a picture, never reaches it.
    QTest::addColumn<int>("ownerAsked");
    QTest::newRow("accepted") << false << "Holidays" << true << false << "Holidays" << 1;
    QTest::newRow("owner refuses") << false << "Holidays" << false << false << "Trip" << 1;
    QTest::newRow("empty text") << false << "" << true << false << "Trip" << 0;
    QTest::newRow("cancelled") << false << "Holidays" << true << true << "Trip" << 0;
    QTest::newRow("picture") << true << "x.jpg" << true << false << "p.jpg" << 0;
}

void tst_PictureTree::labelEdit()
{
    QFETCH(bool, onPicture);
    QFETCH(QString, typed);
    QFETCH(bool, ownerAccepts);
    QFETCH(bool, cancel);
    QFETCH(QString, label);
    QFETCH(int, ownerAsked);
    OnePictureFolder f;
    QVERIFY(f.Make("Trip"));
    CPictureTree& tree = f.tree;
    QTreeWidgetItem* folder = f.folder;
    folder->setExpanded(true);
    int asked = 0;
    // Accepts only the folder, only the typed text, and only when the row says the owner accepts.
    tree.SetLabelEditHandler([&](QTreeWidgetItem* item, const QString& text) {
        ++asked;
        return item == folder && text == typed && ownerAccepts;
    });
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTreeWidgetItem* edited = onPicture ? folder->child(0) : folder;
    tree.SelectItem(edited);

    // Opens the in-place editor on the selected item, but only for a folder.
    tree.OnRenameCommand();
    QLineEdit* editor = OpenEditor(&tree);
    if (onPicture) {
        QCOMPARE(editor, nullptr);
        QTest::keyClick(&tree, Qt::Key_F2); // nor by the keyboard
        QCOMPARE(OpenEditor(&tree), nullptr);
    } else {
        QVERIFY(editor);
        editor->setText(typed);
        // The commit happens from the event loop, so the checks below wait until the editor is
        // gone.
        QVERIFY(EndEdit(editor, cancel ? Qt::Key_Escape : Qt::Key_Return));
    }
    QCOMPARE(asked, ownerAsked);
    // A refused or cancelled edit keeps the old label Trip.
    QCOMPARE(edited->text(0), label);
    tree.close();
}

void tst_PictureTree::destroyedWhileEditing()
{
    int asked = 0;
    {
        // The tree lives only in this scope, so it is destroyed with the editor still open and
        // holding text.
        auto tree = std::make_unique<CPictureTree>();
        QTreeWidgetItem* folder = tree->AddFolder("/p/a", "a");
        tree->SetLabelEditHandler([&asked](QTreeWidgetItem*, const QString&) {
            ++asked;
            return true;
        });
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        tree->activateWindow();
        // The window must be active so the editor really takes focus, as it would while a user
        // types.
        QVERIFY(QTest::qWaitForWindowActive(tree.get()));
        tree->SelectItem(folder);
        tree->OnRenameCommand();
        QLineEdit* editor = OpenEditor(tree.get());
        QVERIFY(editor);
        editor->setFocus();
        editor->setText(QStringLiteral("typed"));
    }
    // Destroying the tree while editing does not commit the text to the handler.
    QCOMPARE(asked, 0);
}

void tst_PictureTree::pathHelpers_data()
{
    QTest::addColumn<QByteArray>("full");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("nested") << QByteArray("/a/b/c.jpg") << QByteArray("/a/b")
                            << QByteArray("c.jpg");
    // A file in the root folder splits to / and not to an empty folder.
    QTest::newRow("in the root") << QByteArray("/c.jpg") << QByteArray("/") << QByteArray("c.jpg");
    // A trailing slash gives the folder without it and an empty name.
    QTest::newRow("folder only") << QByteArray("/a/") << QByteArray("/a") << QByteArray();
    QTest::newRow("no separator") << QByteArray("c.jpg") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void tst_PictureTree::pathHelpers()
{
    QFETCH(QByteArray, full);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    // Starting from x shows that both outputs are overwritten, even when they come back empty.
    QByteArray gotFolder("x"), gotName("x");
    SplitFolderPath(full, gotFolder, gotName);
    QCOMPARE(gotFolder, folder);
    QCOMPARE(gotName, name);
    // A join is checked only when there is a name; joining / with c.jpg must give /c.jpg and not a
    // doubled slash.
    if (!name.isEmpty())
        QCOMPARE(JoinFolderPath(folder, name), full);
}

void tst_PictureTree::imageStrip()
{
    // A strip id with no image behind it gives a null strip, and a null icon as well.
    QVERIFY(CImageStrip(9999).IsNull());
    QVERIFY(CImageStrip(9999).Icon(2, 3).isNull());

    // The test strip: magenta around eight coloured squares.
    const QRgb colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00,
                            0x00ffff, 0x800000, 0x008000, 0x000080};
    // The test strip described above; each square's colour is checked at its centre.
    const CImageStrip strip(9001);
    QVERIFY(!strip.IsNull());
    // Index 8 is past the eight images, so the result is null.
    QVERIFY(strip.Image(8).isNull());
    for (int ratio = 1; ratio <= 2; ++ratio) {
        for (int i = 0; i < CImageStrip::kImageCount; ++i) {
            const QImage image = strip.Image(i, ratio).toImage();
            // The ratio scales the image: 16 by 16 at ratio 1 and 32 by 32 at ratio 2.
            QCOMPARE(image.size(), QSize(16, 16) * ratio);
            QCOMPARE(image.pixel(8 * ratio, 8 * ratio) & 0xffffff, colours[i]);
            QCOMPARE(qAlpha(image.pixel(8 * ratio, 8 * ratio)), 255);
            // The magenta border near the corner becomes fully transparent.
            QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
        }
    }
    // Normal mode shows image 2 and selected mode shows image 3, the pair that pictures use.
    const QIcon icon = strip.Icon(2, 3);
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
    const QImage selected = icon.pixmap(QSize(16, 16), 1.0, QIcon::Selected).toImage();
    QCOMPARE(normal.pixel(8, 8) & 0xffffff, colours[2]);
    QCOMPARE(selected.pixel(8, 8) & 0xffffff, colours[3]);

    // The program's own strips: eight images, each with something drawn.
    for (int bitmap : {IDB_PHOTO_IMAGES, IDB_PATTERN_IMAGES}) {
        const CImageStrip own(bitmap);
        QVERIFY2(!own.IsNull(), qPrintable(QString::number(bitmap)));
        for (int i = 0; i < CImageStrip::kImageCount; ++i) {
            const QImage image = own.Image(i).toImage();
            bool drawn = false;
            // Stops at the first fully opaque pixel; an image with none fails.
            for (int y = 0; y < image.height() && !drawn; ++y) {
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) == 255;
            }
            QVERIFY2(drawn, qPrintable(QStringLiteral("%1 image %2").arg(bitmap).arg(i)));
        }
    }

    // Items take the strip's icons, also those shown before it was set.
    CPictureTree tree;
    QTreeWidgetItem* folder = tree.AddFolder("/p/a", "a");
    // Before a strip is set, items have no icon.
    QVERIFY(folder->icon(0).isNull());
    tree.SetImageList(strip);
    const QImage folderImage = folder->icon(0).pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(folderImage.pixel(8, 8) & 0xffffff, colours[0]);
    const QImage placeholder = folder->child(0)->icon(0).pixmap(QSize(16, 16), 1.0).toImage();
    // Icons set earlier follow the strip: the closed folder gets image 0 and the placeholder image
    // 5, matching the indexes checked in expandingFillsOnce.
    QCOMPARE(placeholder.pixel(8, 8) & 0xffffff, colours[5]);
}

QTEST_MAIN(tst_PictureTree)
#include "tst_PictureTree.moc"

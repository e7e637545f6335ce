/*
 * Drives the photo page and the pattern page of the wizard sheet that CFolderPagesFixture builds
 * over folders of pictures on disk, and checks the picture tree, the count text, the photo
 * document and the saved folder lists. init gives each test a new sheet and cleanup closes it, so
 * no state carries from one test to the next. Tests whose checks depend on the wizard closing do
 * their page work inside RunWizard and inspect the files after it returns. Modal dialogs and popup
 * menus are reached from timers, because the click that opens them returns only once their own
 * loop ends.
 */
#include "common/FileUrl.h"
#include "platform/preview/CPreviewPane.h"
#include "tests/support/CFakePreviewBrowser.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/ui/CFolderPagesFixture.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CBackgroundPage.h"
#include "wizard/ui/CSelectPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtEndian>
#include <QTimer>
#include <QtTest>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// Loads a saved folder list and gives its record count, or -1 when Load fails, so a file that
// can't be read never passes for an empty list.
int RecordCount(const QString& listFile)
{
    CFolderList list;
    return list.Load(listFile) ? list.GetCount() : -1;
}

} // namespace

// The photo page and the pattern page in the real wizard, over folders of
// real pictures: the trees, the lists and the document. The previews are
// fakes; what they show is TestFolderPreviews' part.
class TestFolderPages : public QObject, public CFolderPagesFixture
{
    Q_OBJECT
private slots:
    // No preview maker is handed to the sheet here, unlike TestFolderPreviews; Preview()
    // accordingly looks for a CFakePreviewBrowser.
    void init() { InitSheet(nullptr); }
    void cleanup() { CloseSheet(); }
    void dropsPhotosNoLongerShown_data();
    void dropsPhotosNoLongerShown();
    void damagedCountDroppedInOnePass();
    void chosenPhotosOrder();
    void hidingFolderKeepsChosenPhotos();
    void rename_data();
    void rename();
    void folderManager_data();
    void folderManager();
    void patternPageNextAndHide();
    void patternPreviewShownOnceLoaded();
    void photoPreviewFollowsSelection();
    void rightClickLeavesSelection();
    void listsSavedOnCloseOnlyWhenChanged_data();
    void listsSavedOnCloseOnlyWhenChanged();
    void failedSaveOnCloseIsShown_data();
    void failedSaveOnCloseIsShown();

private:
    // Runs `drive` on the folder manager once "&Add" has opened it.
    void WithFolderManager(const std::function<void(CFolderManagerDlg&)>& drive);
    CFakePreviewBrowser* Preview() const;
};

// Looks up the active page's preview pane by the object name made from IDC_PREVIEW and casts its
// browser to the fake; gives null when the page has no pane or its browser is of another type, so
// each caller checks the result with QVERIFY before use.
CFakePreviewBrowser* TestFolderPages::Preview() const
{
    auto* pane = m_sheet->GetActivePage()->findChild<CPreviewPane*>(QString::number(IDC_PREVIEW));
    return pane != nullptr ? dynamic_cast<CFakePreviewBrowser*>(pane->GetBrowser()) : nullptr;
}

// The click opens the manager as a modal dialog whose loop runs inside Click, so drive can't
// simply follow it. A 20 ms timer, started first, polls for the active modal widget while that
// loop runs and hands the first visible CFolderManagerDlg to drive, which must accept or reject it
// for the loop to end.
void TestFolderPages::WithFolderManager(const std::function<void(CFolderManagerDlg&)>& drive)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* manager = qobject_cast<CFolderManagerDlg*>(QApplication::activeModalWidget());
        if (!manager || !manager->isVisible())
            return;
        // Stopped before drive runs, since drive's own event processing could let the timer fire
        // again and drive the same dialog twice.
        poll.stop();
        ran = true;
        drive(*manager);
    });
    poll.start();
    Click("1011");
    // Fails the test when no visible manager was ever seen, so a click that opens nothing doesn't
    // pass silently.
    QVERIFY(ran);
}

// Each row gives the photos the document holds, in order, the files deleted before the page opens,
// and the photos expected to remain, all relative to the test folders.
void TestFolderPages::dropsPhotosNoLongerShown_data()
{
    QTest::addColumn<QStringList>("stored");  // the document's photos, in order
    QTest::addColumn<QStringList>("deleted"); // files gone before the page opens
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("first gone") << QStringList{"Beach/a.jpg", "Beach/b.jpg", "Beach/c.jpg"}
                                << QStringList{"Beach/a.jpg"}
                                << QStringList{"Beach/b.jpg", "Beach/c.jpg"};
    QTest::newRow("first two gone")
        << QStringList{"Beach/a.jpg", "Beach/b.jpg", "Beach/c.jpg"}
        << QStringList{"Beach/a.jpg", "Beach/b.jpg"} << QStringList{"Beach/c.jpg"};
    QTest::newRow("every other gone")
        << QStringList{"Beach/a.jpg", "Snow/d.png", "Beach/b.jpg", "Beach/c.jpg"}
        << QStringList{"Beach/a.jpg", "Beach/b.jpg"} << QStringList{"Snow/d.png", "Beach/c.jpg"};
    QTest::newRow("last gone") << QStringList{"Beach/a.jpg", "Beach/c.jpg"}
                               << QStringList{"Beach/c.jpg"} << QStringList{"Beach/a.jpg"};
    QTest::newRow("all gone") << QStringList{"Beach/a.jpg", "Beach/b.jpg"}
                              << QStringList{"Beach/a.jpg", "Beach/b.jpg"} << QStringList{};
    // Unlisted/x.jpg and Beach/notes.txt both exist, made by the test, yet are dropped: one lies
    // in a folder the list doesn't hold, the other doesn't match the picture mask.
    QTest::newRow("folder not listed, outside the mask")
        << QStringList{"Unlisted/x.jpg", "Beach/a.jpg", "Beach/notes.txt", "Snow/d.png"}
        << QStringList{} << QStringList{"Beach/a.jpg", "Snow/d.png"};
    // The stored spelling differs in case from the file on disk and is kept as stored;
    // Beach/gone.jpg is dropped with nothing deleted, so it is absent from the folder when the
    // page opens.
    QTest::newRow("letter case differs") << QStringList{"beach/A.JPG", "Beach/gone.jpg"}
                                         << QStringList{} << QStringList{"beach/A.JPG"};
}

void TestFolderPages::dropsPhotosNoLongerShown()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, kept);
    // Creates the files the row "folder not listed, outside the mask" stores, so that their being
    // dropped can't come from their being absent.
    QVERIFY(MakePicture(Path("Unlisted/x.jpg"), QSize(8, 8), Qt::red));
    QFile notes(Path("Beach/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    for (const QString& name : stored) {
        // Add puts a photo after the cursor: at the end only from there.
        photos.Reset();
        while (photos.Next()) {
        }
        QVERIFY(photos.Add(Path(name).toUtf8(), 48, 64) >= 0);
    }
    for (const QString& name : deleted)
        QVERIFY(QFile::remove(Path(name)));

    // Opening the page is what drops the photos it can't show; the document is checked only after
    // it.
    QVERIFY(OpenPhotoPage());
    QStringList expected;
    for (const QString& name : kept)
        expected.append(Path(name));
    // The kept photos keep their relative order, e.g. row "every other gone" leaves Snow/d.png
    // before Beach/c.jpg.
    QCOMPARE(DocPhotos(photos), expected);
    QCOMPARE(CountText(), QString::number(kept.size()));
    for (const QString& path : expected) {
        QTreeWidgetItem* item = Tree()->FindFile(path.toUtf8());
        QVERIFY2(item, qPrintable(path));
        // Every kept photo must also be marked chosen in the tree, not merely remain in the
        // document.
        QCOMPARE(Tree()->GetItemData(item), ITEM_CHOSEN);
    }
    Click("next");
    // With nothing kept, Next leads to the reselect page; otherwise to the position page.
    QCOMPARE(ActiveTemplate(), kept.isEmpty() ? IDD_RESELECT : IDD_POSITION);
}

void TestFolderPages::damagedCountDroppedInOnePass()
{
    // A lastrn.dat whose count is at the bound but whose records stop after
    // two photos: the rest load as empty records. Dropped one at a time they
    // took hours; the page must open with the two photos at once.
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    CPhotoList& photos = doc.m_photos;
    for (const char* name : {"Beach/b.jpg", "Snow/d.png"}) {
        photos.Reset();
        while (photos.Next()) {
        }
        QVERIFY(photos.Add(Path(name).toUtf8(), 48, 64) >= 0);
    }
    // Saves the two-photo document so its bytes on disk can be patched into the damaged form.
    QVERIFY(doc.Save());
    QFile file(doc.GetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype countAt = 125; // with an empty pattern path
    // Guards the offset: the stored count must read as two, little-endian, right there, or the
    // patch below would hit the wrong bytes.
    QCOMPARE(bytes.mid(countAt, 2), QByteArray("\x02\x00", 2));
    // The two-byte count is replaced by six bytes, two 0xFF bytes followed by kMaxPhotos in
    // little-endian order, which Load reads as the larger count while the records after it still
    // hold only two photos.
    QByteArray count("\xFF\xFF", 2);
    count.resize(6);
    qToLittleEndian(CPhotoList::kMaxPhotos, count.data() + 2);
    bytes.replace(countAt, 2, count);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    // Load accepts the damaged file and reports kMaxPhotos entries, of which only the first two
    // are real photos.
    QVERIFY(doc.Load());
    QCOMPARE(photos.GetCount(), int(CPhotoList::kMaxPhotos));

    QVERIFY(OpenPhotoPage());
    // Opening the page must leave exactly the two real photos, in order, and the count text 2.
    QCOMPARE(DocPhotos(photos), (QStringList{Path("Beach/b.jpg"), Path("Snow/d.png")}));
    QCOMPARE(CountText(), QStringLiteral("2"));
}

void TestFolderPages::chosenPhotosOrder()
{
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(photos.Add(Path("Beach/a.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(OpenPhotoPage());
    CPictureTree* tree = Tree();
    for (const char* name : {"Beach/b.jpg", "Beach/c.jpg", "Snow/d.png"}) {
        QTreeWidgetItem* item = tree->FindFile(Path(name).toUtf8());
        QVERIFY2(item, name);
        // The folder is expanded and the item scrolled into view so the item is visible when
        // DoubleClick acts on it.
        item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        DoubleClick(tree, item);
    }
    // What the help tells: the new ones last chosen first, after the old.
    QCOMPARE(DocPhotos(photos), (QStringList{Path("Beach/a.jpg"), Path("Snow/d.png"),
                                             Path("Beach/c.jpg"), Path("Beach/b.jpg")}));
}

void TestFolderPages::hidingFolderKeepsChosenPhotos()
{
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(photos.Add(Path("Beach/a.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(photos.Add(Path("Beach/c.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(OpenPhotoPage());
    CPictureTree* tree = Tree();
    // Selects the Beach folder, which holds both chosen photos, and hides it through the tree's
    // hide command.
    tree->SelectItem(FolderItem(tree, QStringLiteral("Beach")));
    tree->OnHideCommand();
    QCOMPARE(FolderItem(tree, QStringLiteral("Beach")), nullptr);
    // The chosen photos outlive their folder's row: the count and the document still hold two, and
    // Next still reaches the position page.
    QCOMPARE(CountText(), QStringLiteral("2"));
    QCOMPARE(photos.GetCount(), 2);
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_POSITION);
}

void TestFolderPages::rename_data()
{
    // item names a folder label when it has no slash and a picture path relative to the test
    // folders when it has one; label is the text the tree item must show afterwards.
    QTest::addColumn<QString>("item"); // a folder label or a picture
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("folder renamed") << "Beach"
                                    << "Summer 2026"
                                    << "Summer 2026";
    QTest::newRow("empty name refused") << "Beach"
                                        << ""
                                        << "Beach";
    // A picture can't be renamed: no editor opens and the label stays a.jpg whatever is typed.
    QTest::newRow("picture keeps its name") << "Beach/a.jpg"
                                            << "x.jpg"
                                            << "a.jpg";
    // The record holds 59 bytes of a name: the label shows what it keeps.
    QTest::newRow("long name shown as stored") << "Beach" << QString(70, 'n') << QString(59, 'n');
}

// RunWizard runs the steps inside the wizard and closes it afterwards, which is when Photos.dat is
// written, so the saved name is checked only after it returns.
void TestFolderPages::rename()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    RunWizard([&] {
        QVERIFY(OpenPhotoPage());
        CPictureTree* tree = Tree();
        QTreeWidgetItem* edited =
            item.contains('/') ? tree->FindFile(Path(item).toUtf8()) : FolderItem(tree, item);
        QVERIFY(edited);
        tree->SelectItem(edited);
        tree->setFocus();
        tree->OnRenameCommand();
        // An editor exists only when the rename command opened one, which must be for a folder;
        // for a picture the block is skipped and only the label is checked.
        if (auto* editor = tree->findChild<QLineEdit*>()) {
            QVERIFY(!item.contains('/'));
            // Return commits the text and the editor is deleted; the QPointer turns null then, and
            // the wait makes sure the edit ended before the label is read.
            QPointer<QLineEdit> open(editor);
            editor->setText(typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(QTest::qWaitFor([&] { return open.isNull(); }));
        }
        QCOMPARE(edited->text(0), label);
    });
    // The record carries the name from then on.
    CFolderList saved;
    QVERIFY(saved.Load(Path("Photos.dat")));
    const int index = saved.FindPath(Path("Beach").toUtf8());
    QVERIFY(index >= 0);
    // Only the Beach rows rename the folder, so the record holds the expected label for them,
    // including the refused empty name and the 59-character cut, and Beach for the picture row.
    QCOMPARE(QString::fromUtf8(saved.At(index).name), item == "Beach" ? label : "Beach");
}

void TestFolderPages::folderManager_data()
{
    // action is read by its words: a start of "new" adds a folder, "hide" hides Snow, and an end
    // of "cancel" rejects the manager where any other end accepts it. rebuilt says whether the
    // tree's top-level items may be new objects afterwards.
    QTest::addColumn<QString>("action"); // what the user does in the manager
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<QStringList>("folders"); // tree after it closed
    QTest::addColumn<QStringList>("photos");  // document after it closed
    const QStringList before{"Beach", "Empty", "Snow"};
    QTest::newRow("cancel after adding")
        << "new, cancel" << false << before << QStringList{"Beach/a.jpg", "Snow/d.png"};
    QTest::newRow("ok without changes")
        << "ok" << false << before << QStringList{"Beach/a.jpg", "Snow/d.png"};
    QTest::newRow("ok after adding")
        << "new, ok" << true << QStringList{"Beach", "Empty", "More", "Snow"}
        << QStringList{"Beach/a.jpg", "Snow/d.png"};
    // Hiding Snow also takes its chosen photo Snow/d.png out of the document, leaving Beach/a.jpg.
    QTest::newRow("ok after hiding a folder of chosen photos")
        << "hide Snow, ok" << true << QStringList{"Beach", "Empty"} << QStringList{"Beach/a.jpg"};
}

void TestFolderPages::folderManager()
{
    QFETCH(QString, action);
    QFETCH(bool, rebuilt);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, photos);
    // The folder the chooser gives to "new" holds a picture, so the added folder More isn't empty.
    QVERIFY(MakePicture(Path("More/m.jpg"), QSize(8, 8), Qt::green));
    // The fixture's chooser answers the next folder request with the More folder's path and
    // records the title it was shown.
    m_chooser.answers = {Path("More").toUtf8()};
    CPhotoList& list = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(list.Add(Path("Beach/a.jpg").toUtf8(), 1, 1) >= 0);
    QVERIFY(list.Add(Path("Snow/d.png").toUtf8(), 1, 1) >= 0);
    QVERIFY(OpenPhotoPage());
    // Item pointers are kept so that a close without changes can be shown to keep the very same
    // tree items, not a rebuilt tree with equal labels.
    const QList<QTreeWidgetItem*> itemsBefore = TopLevelItems(Tree());

    QString title;
    WithFolderManager([&](CFolderManagerDlg& manager) {
        title = manager.windowTitle();
        // The manager is opened with the photo page's setup: its size limits and the mask it uses
        // to pick pictures.
        QCOMPARE(manager.GetSetup().minSize, 40000u);
        QCOMPARE(manager.GetSetup().maxSize, 0u);
        QCOMPARE(manager.GetSetup().mask, QByteArray("*.jpg;*.gif;*.png"));
        if (action.startsWith("new"))
            manager.OnNew();
        if (action.startsWith("hide")) {
            // The manager's own tree is found by the object name made from IDC_TREE; the Snow row
            // is made current so that OnHide acts on it.
            auto* tree = manager.findChild<QTreeWidget*>(QString::number(IDC_TREE));
            for (QTreeWidgetItem* item : TopLevelItems(tree)) {
                if (item->text(0) == QLatin1String("Snow"))
                    tree->setCurrentItem(item);
            }
            manager.OnHide();
        }
        if (action.endsWith("cancel"))
            manager.reject();
        else
            manager.accept();
    });
    QCOMPARE(title, QStringLiteral("My Photo Folders"));
    // Only rows that added a folder opened the chooser, exactly once, with this prompt.
    if (action.startsWith("new"))
        QCOMPARE(m_chooser.titles, QStringList{"Pick a folder containing photos."});

    QStringList labels;
    for (QTreeWidgetItem* item : TopLevelItems(Tree()))
        labels.append(item->text(0));
    QCOMPARE(labels, folders);
    if (!rebuilt)
        QCOMPARE(TopLevelItems(Tree()), itemsBefore);
    QStringList expected;
    for (const QString& name : photos)
        expected.append(Path(name));
    QCOMPARE(DocPhotos(list), expected);
    QCOMPARE(CountText(), QString::number(photos.size()));
    for (const QString& path : expected)
        QCOMPARE(Tree()->GetItemData(Tree()->FindFile(path.toUtf8())), ITEM_CHOSEN);
}

void TestFolderPages::patternPageNextAndHide()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    QCOMPARE(tree->GetSelectedItem(), nullptr);
    // With no pattern chosen, Next leads on to the photo page and leaves the pattern empty; Back
    // from there lands on the option page, and Next from there opens the pattern page again.
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SELECT);
    QVERIFY(doc.GetPattern().isEmpty());
    Click("back");
    QCOMPARE(ActiveTemplate(), IDD_OPTION);
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_BACKGROUND);

    // Hiding the pattern's folder leaves the pattern to the document.
    tree->SelectItem(tree->FindFile(Path("Tiles/blue.bmp").toUtf8()));
    tree->SelectItem(FolderItem(tree, QStringLiteral("Tiles")));
    tree->OnHideCommand();
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(doc.GetPattern(), Path("Tiles/blue.bmp").toUtf8());
}

void TestFolderPages::patternPreviewShownOnceLoaded()
{
    const QByteArray pattern = Path("Tiles/red.bmp").toUtf8();
    // The pattern is set before the page opens, so the preview gets it before its page has loaded.
    m_sheet->GetPhotoDoc().SetPattern(pattern);
    QVERIFY(OpenPatternPage());
    CFakePreviewBrowser* preview = Preview();
    QVERIFY(preview);
    // The fake reports which page the preview loaded and that it loaded offline; QTRY waits
    // because the background arrives only once that page has loaded.
    QCOMPARE(preview->page, 102);
    QVERIFY(preview->offline);
    // The pattern chosen before the preview page was there is shown once it is.
    QTRY_COMPARE(preview->background, QString::fromUtf8(ToFileUrl(pattern)));
}

void TestFolderPages::photoPreviewFollowsSelection()
{
    QVERIFY(OpenPhotoPage());
    CFakePreviewBrowser* preview = Preview();
    QVERIFY(preview);
    QCOMPARE(preview->page, 101);
    CPictureTree* tree = Tree();
    const QByteArray photo = Path("Snow/d.png").toUtf8();
    tree->SelectItem(tree->FindFile(photo));
    // Selecting a photo hands its file URL to the preview at once; no wait is needed.
    QCOMPARE(preview->image, QString::fromUtf8(ToFileUrl(photo)));
    // A folder is no photo: the preview shows none.
    tree->SelectItem(FolderItem(tree, QStringLiteral("Beach")));
    QCOMPARE(preview->image, QString());
}

void TestFolderPages::rightClickLeavesSelection()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    QTreeWidgetItem* red = tree->FindFile(Path("Tiles/red.bmp").toUtf8());
    QTreeWidgetItem* blue = tree->FindFile(Path("Tiles/blue.bmp").toUtf8());
    QVERIFY(red && blue);
    // Expanding the folder gives blue.bmp a visible rectangle to press on; red.bmp is preselected
    // because it is the stored pattern.
    tree->expandItem(red->parent());
    QCOMPARE(tree->GetSelectedItem(), red);

    // A right press and release on another picture, as the window system
    // delivers them: the menu opens for the selected item, and the picture
    // under the pointer becomes neither selected nor the pattern.
    // The menu runs its own loop from within the press; a timer that looks
    // for it until it is there closes it, whenever it comes, so that a
    // press which does other work first (a selection loading a preview)
    // fails on what it changed instead of leaving the menu open.
    QStringList enabled;
    QTimer closer;
    closer.setInterval(10);
    // Records the object names of the menu's enabled actions, then closes the menu so the press
    // can return.
    connect(&closer, &QTimer::timeout, this, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        closer.stop();
        for (QAction* action : menu->actions()) {
            if (action->isEnabled())
                enabled.append(action->objectName());
        }
        menu->close();
    });
    closer.start();
    QWindow* window = m_sheet->windowHandle();
    QVERIFY(window);
    // The point is mapped into the sheet's coordinates because the events are sent to the sheet's
    // window, as the window system sends them, not to the tree.
    const QPoint at = tree->viewport()->mapTo(m_sheet.get(), tree->visualItemRect(blue).center());
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
    // Only the select command is enabled, and the selection, the current item and the pattern all
    // stay on red.bmp.
    QTRY_COMPARE(enabled, QStringList{QString::number(ID_TREE_SELECT)});
    QCOMPARE(tree->GetSelectedItem(), red);
    QCOMPARE(tree->currentItem(), red);
    QCOMPARE(doc.GetPattern(), Path("Tiles/red.bmp").toUtf8());

    // The left button still selects.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(tree->GetSelectedItem(), blue);
    QCOMPARE(doc.GetPattern(), Path("Tiles/blue.bmp").toUtf8());
}

void TestFolderPages::listsSavedOnCloseOnlyWhenChanged_data()
{
    // patternPage picks the page and with it the list file, BkGnds.dat or Photos.dat; hide says
    // whether the first folder is hidden before the wizard closes.
    QTest::addColumn<bool>("patternPage");
    QTest::addColumn<bool>("hide");
    QTest::newRow("photo page, unchanged") << false << false;
    QTest::newRow("photo page, folder hidden") << false << true;
    QTest::newRow("pattern page, unchanged") << true << false;
    QTest::newRow("pattern page, folder hidden") << true << true;
}

void TestFolderPages::listsSavedOnCloseOnlyWhenChanged()
{
    QFETCH(bool, patternPage);
    QFETCH(bool, hide);
    const QString photosFile = Path("Photos.dat");
    const QString patternsFile = Path("BkGnds.dat");
    // Both files are set to an old modification time first, so any write during the test shows as
    // a later time.
    const QDateTime old = QDateTime(QDate(2001, 1, 1), QTime(12, 0));
    for (const QString& file : {photosFile, patternsFile}) {
        QFile f(file);
        // setFileTime acts on an open file, so each one is opened read-write only to stamp it.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    RunWizard([&] {
        QVERIFY(patternPage ? static_cast<QWidget*>(OpenPatternPage())
                            : static_cast<QWidget*>(OpenPhotoPage()));
        if (hide) {
            CPictureTree* tree = Tree();
            // Hides the first top-level folder, which changes the list that page keeps.
            tree->SelectItem(tree->topLevelItem(0));
            tree->OnHideCommand();
        }
        // Nothing reaches the file before the wizard closes.
        QCOMPARE(QFileInfo(patternPage ? patternsFile : photosFile).lastModified(), old);
    });
    const QString changed = patternPage ? patternsFile : photosFile;
    const QString untouched = patternPage ? photosFile : patternsFile;
    // The other page's list is never written, whatever happened on this page.
    QCOMPARE(QFileInfo(untouched).lastModified(), old);
    if (hide) {
        QVERIFY(QFileInfo(changed).lastModified() != old);
        // After a hide the list has lost one folder: the pattern list held one record and the
        // photo list three. Without a hide the file keeps its old time and its record count.
        QCOMPARE(RecordCount(changed), patternPage ? 0 : 2);
    } else {
        QCOMPARE(QFileInfo(changed).lastModified(), old);
        QCOMPARE(RecordCount(changed), patternPage ? 1 : 3);
    }
}

void TestFolderPages::failedSaveOnCloseIsShown_data()
{
    QTest::addColumn<bool>("patternPage");
    QTest::newRow("photo page") << false;
    QTest::newRow("pattern page") << true;
}

void TestFolderPages::failedSaveOnCloseIsShown()
{
    QFETCH(bool, patternPage);
    const QString file = Path(patternPage ? "BkGnds.dat" : "Photos.dat");
    // The file's bytes before the wizard runs, to show that the failed save left it as it was.
    const QByteArray old = ReadAll(file);
    // The disk is full by the time the wizard closes with a changed list.
    std::optional<FileSizeLimit> full;
    RunWizard([&] {
        QVERIFY(patternPage ? static_cast<QWidget*>(OpenPatternPage())
                            : static_cast<QWidget*>(OpenPhotoPage()));
        CPictureTree* tree = Tree();
        tree->SelectItem(tree->topLevelItem(0));
        tree->OnHideCommand();
        // Set after the change and before RunWizard closes the wizard, so the limit meets the save
        // on close and nothing earlier.
        full.emplace(0);
    });
    // IsActive is false where the system refused the limit; it is read before reset lifts the
    // limit, and the test is skipped then since no save could have failed.
    const bool limited = full && full->IsActive();
    full.reset();
    if (!limited)
        QSKIP("this system does not let a process limit its file sizes");
    // The failed save left the old bytes in place and produced exactly one message.
    QCOMPARE(ReadAll(file), old);
    QCOMPARE(m_messages.shown.size(), 1);
    const QString text = m_messages.shown[0];
    // The message names the file and carries the failure reason in brackets; the check below
    // requires text between the opening bracket and the closing words.
    const QString start = QStringLiteral("Glimmerbox could not save the file %1 (").arg(file);
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The reason stands in the brackets.
    QVERIFY2(text.indexOf(QStringLiteral(").  The file keeps")) > start.size(), qPrintable(text));
}

QTEST_MAIN(TestFolderPages)

#include "tst_folderpages.moc"

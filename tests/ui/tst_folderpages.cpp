#include "platform/preview/CPreviewPane.h"
#include "platform/preview/SoftwarePreviews.h"
#include "platform/web/CResSchemeHandler.h"
#include "platform/web/CWebBrowser2.h"
#include "platform/web/WebPreviews.h"
#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MouseClicks.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CBackgroundPage.h"
#include "wizard/ui/CSelectPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTimer>
#include <QtTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The document's photos as full paths, in slide-show order.
QStringList DocPhotos(CPhotoList& photos)
{
    QStringList paths;
    for (int i = 0; i < photos.GetCount(); ++i) {
        const PHOTOENTRY& entry = photos.GetAt(i);
        paths.append(QString::fromUtf8(entry.szFolder) + '/' + QString::fromUtf8(entry.szName));
    }
    return paths;
}

bool MakePicture(const QString& path, QSize size, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}

bool ColorNear(QRgb pixel, QColor wanted)
{
    const QColor c(pixel);
    return qAbs(c.red() - wanted.red()) < 40 && qAbs(c.green() - wanted.green()) < 40 &&
           qAbs(c.blue() - wanted.blue()) < 40;
}

// A double-click on an item, or below the last item when there is none.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QWidget* viewport = tree->viewport();
    DoubleClickAt(viewport,
                  item ? tree->visualItemRect(item).center() : QPoint(5, viewport->height() - 5));
}

QList<QTreeWidgetItem*> TopLevelItems(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items.append(tree->topLevelItem(i));
    return items;
}

QTreeWidgetItem* FolderItem(QTreeWidget* tree, const QString& label)
{
    for (QTreeWidgetItem* item : TopLevelItems(tree)) {
        if (item->text(0) == label)
            return item;
    }
    return nullptr;
}

int RecordCount(const QString& listFile)
{
    CFolderList list;
    return list.Load(listFile) ? list.GetCount() : -1;
}

} // namespace

// The photo page and the pattern page in the real wizard, over folders of
// real pictures and the real preview of the resource library.
class TestFolderPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dropsPhotosNoLongerShown_data();
    void dropsPhotosNoLongerShown();
    void damagedCountDroppedInOnePass();
    void chosenPhotosOrder();
    void toggle_data();
    void toggle();
    void hidingFolderKeepsChosenPhotos();
    void rename_data();
    void rename();
    void folderManager_data();
    void folderManager();
    void storedPatternShownOnceLoaded();
    void patternFollowsSelection();
    void patternPageNextAndHide();
    void rightClickLeavesSelection();
    void listsSavedOnCloseOnlyWhenChanged_data();
    void listsSavedOnCloseOnlyWhenChanged();
    void failedSaveOnCloseIsShown_data();
    void failedSaveOnCloseIsShown();

private:
    QString Path(const QString& relative) const { return m_dir->path() + '/' + relative; }
    void WriteList(const QString& file, const QStringList& folders);
    void Click(const char* name);
    CSelectPage* OpenPhotoPage();
    CBackgroundPage* OpenPatternPage();
    CPictureTree* Tree() const;
    CWebBrowser2* Preview() const;
    QString CountText() const;
    // Runs `drive` on the folder manager once "&Add" has opened it.
    void RunWizard(const std::function<void()>& drive);
    void WithFolderManager(const std::function<void(CFolderManagerDlg&)>& drive);
    int ActiveTemplate() const { return m_sheet->GetActivePage()->GetTemplate(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    CFakeMachineStore m_machine;
    CFakeUserProfile m_profile;
    CFakeMessageBox m_messages;
    CFakeHelpViewer m_help;
    CFakeClock m_clock;
    CFakeFolderChooser m_chooser;
    CTestServices m_choice;
    CFakeFileSystemRoots m_roots;
    std::unique_ptr<CSettingsStore> m_store;
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestFolderPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_messages = CFakeMessageBox();
    m_chooser = CFakeFolderChooser();
    m_profile.values.insert(QStringLiteral("Files/LastRun"), m_dir->path());
    // The program folder holds the resource library with the preview pages.
    m_store = std::make_unique<CSettingsStore>(qEnvironmentVariable("GB_PROGRAM_DIR") + '/',
                                               m_machine, m_profile);
    m_choice.folderChooser = &m_chooser;
    m_choice.fileRoots = &m_roots;
    m_sheet = std::make_unique<CWizardSheet>(m_choice.Make(*m_store, m_messages, m_help, m_clock));

    for (const char* name : {"Beach/a.jpg", "Beach/b.jpg", "Beach/c.jpg", "Snow/d.png"})
        QVERIFY(MakePicture(Path(name), QSize(64, 48), Qt::red));
    QVERIFY(QDir().mkpath(Path("Empty")));
    QVERIFY(MakePicture(Path("Tiles/red.bmp"), QSize(16, 16), Qt::red));
    QVERIFY(MakePicture(Path("Tiles/blue.bmp"), QSize(16, 16), Qt::blue));
    WriteList(QStringLiteral("Photos.dat"), {"Beach", "Snow", "Empty"});
    WriteList(QStringLiteral("BkGnds.dat"), {"Tiles"});
}

void TestFolderPages::cleanup()
{
    m_sheet.reset();
    // The web views hand their render widgets to the event loop to delete.
    auto leftOver = [] {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->inherits("QWhatsThat"))
                names.append(QLatin1String(widget->metaObject()->className()));
        }
        return names;
    };
    QTRY_COMPARE_WITH_TIMEOUT(leftOver(), QStringList(), 5000);
}

void TestFolderPages::WriteList(const QString& file, const QStringList& folders)
{
    CFolderList list;
    list.Load(Path(file));
    for (const QString& folder : folders)
        QVERIFY(list.Add(Path(folder).toUtf8(), folder.toUtf8(), 0) >= 0);
    QVERIFY(list.Save());
}

void TestFolderPages::Click(const char* name)
{
    auto* button = m_sheet->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
    button->click();
}

CSelectPage* TestFolderPages::OpenPhotoPage()
{
    // The solid colour page lies on the way whatever the desktop offers.
    m_sheet->GetPhotoDoc().SetBackground(BK_SOLID);
    m_sheet->show();
    for (int step = 0; step < 3 && ActiveTemplate() != IDD_SELECT; ++step)
        Click("next");
    auto* page = qobject_cast<CSelectPage*>(m_sheet->GetActivePage());
    // The preview page is there once its (empty) picture can be measured.
    qint32 height = 0;
    qint32 width = 0;
    if (!page ||
        !QTest::qWaitFor([&] { return Preview()->GetPreviewImageSize(height, width); }, 20000))
        return nullptr;
    return page;
}

CBackgroundPage* TestFolderPages::OpenPatternPage()
{
    m_sheet->GetPhotoDoc().SetBackground(BK_PATTERN);
    m_sheet->show();
    for (int step = 0; step < 2 && ActiveTemplate() != IDD_BACKGROUND; ++step)
        Click("next");
    return qobject_cast<CBackgroundPage*>(m_sheet->GetActivePage());
}

CPictureTree* TestFolderPages::Tree() const
{
    return m_sheet->GetActivePage()->findChild<CPictureTree*>(QString::number(IDC_TREE));
}

CWebBrowser2* TestFolderPages::Preview() const
{
    auto* pane = m_sheet->GetActivePage()->findChild<CPreviewPane*>(QString::number(IDC_PREVIEW));
    return pane != nullptr ? dynamic_cast<CWebBrowser2*>(pane->GetBrowser()) : nullptr;
}

QString TestFolderPages::CountText() const
{
    auto* count = m_sheet->GetActivePage()->findChild<QLineEdit*>(QString::number(IDC_SELECTED));
    return count ? count->text() : QStringLiteral("<none>");
}

void TestFolderPages::WithFolderManager(const std::function<void(CFolderManagerDlg&)>& drive)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* manager = qobject_cast<CFolderManagerDlg*>(QApplication::activeModalWidget());
        if (!manager || !manager->isVisible())
            return;
        poll.stop();
        ran = true;
        drive(*manager);
    });
    poll.start();
    Click("1011");
    QVERIFY(ran);
}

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
    QTest::newRow("folder not listed, outside the mask")
        << QStringList{"Unlisted/x.jpg", "Beach/a.jpg", "Beach/notes.txt", "Snow/d.png"}
        << QStringList{} << QStringList{"Beach/a.jpg", "Snow/d.png"};
    QTest::newRow("letter case differs") << QStringList{"beach/A.JPG", "Beach/gone.jpg"}
                                         << QStringList{} << QStringList{"beach/A.JPG"};
}

void TestFolderPages::dropsPhotosNoLongerShown()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, kept);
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

    QVERIFY(OpenPhotoPage());
    QStringList expected;
    for (const QString& name : kept)
        expected.append(Path(name));
    QCOMPARE(DocPhotos(photos), expected);
    QCOMPARE(CountText(), QString::number(kept.size()));
    for (const QString& path : expected) {
        QTreeWidgetItem* item = Tree()->FindFile(path.toUtf8());
        QVERIFY2(item, qPrintable(path));
        QCOMPARE(Tree()->GetItemData(item), ITEM_CHOSEN);
    }
    Click("next");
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
    QVERIFY(doc.Save());
    QFile file(doc.GetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype countAt = 125; // with an empty pattern path
    QCOMPARE(bytes.mid(countAt, 2), QByteArray("\x02\x00", 2));
    QByteArray count("\xFF\xFF", 2);
    count.resize(6);
    qToLittleEndian(CPhotoList::kMaxPhotos, count.data() + 2);
    bytes.replace(countAt, 2, count);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(doc.Load());
    QCOMPARE(photos.GetCount(), int(CPhotoList::kMaxPhotos));

    QVERIFY(OpenPhotoPage());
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
        item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        DoubleClick(tree, item);
    }
    // What the help tells: the new ones last chosen first, after the old.
    QCOMPARE(DocPhotos(photos), (QStringList{Path("Beach/a.jpg"), Path("Snow/d.png"),
                                             Path("Beach/c.jpg"), Path("Beach/b.jpg")}));
}

void TestFolderPages::toggle_data()
{
    QTest::addColumn<QString>("target"); // a picture, a folder, a placeholder or nothing
    QTest::addColumn<bool>("bySelectCommand");
    QTest::addColumn<bool>("chooses");
    QTest::newRow("double-click picture") << "Beach/b.jpg" << false << true;
    QTest::newRow("select command on picture") << "Snow/d.png" << true << true;
    QTest::newRow("double-click folder") << "Beach" << false << false;
    QTest::newRow("select command on folder") << "Snow" << true << false;
    QTest::newRow("double-click placeholder") << "Empty/" << false << false;
    QTest::newRow("double-click nothing") << "" << false << false;
    QTest::newRow("select command on nothing") << "" << true << false;
}

void TestFolderPages::toggle()
{
    QFETCH(QString, target);
    QFETCH(bool, bySelectCommand);
    QFETCH(bool, chooses);
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(photos.Add(Path("Beach/a.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(OpenPhotoPage());
    const QStringList before = DocPhotos(photos);
    CPictureTree* tree = Tree();

    QTreeWidgetItem* item = nullptr;
    if (target.endsWith('/')) {
        QTreeWidgetItem* folder = FolderItem(tree, target.chopped(1));
        QVERIFY(folder);
        folder->setExpanded(true);
        QCOMPARE(folder->childCount(), 1);
        item = folder->child(0);
        QCOMPARE(tree->GetItemData(item), ITEM_PLACEHOLDER);
    } else if (target.contains('/')) {
        item = tree->FindFile(Path(target).toUtf8());
        item->parent()->setExpanded(true);
    } else if (!target.isEmpty()) {
        item = FolderItem(tree, target);
    }
    QVERIFY(target.isEmpty() || item);
    tree->scrollToTop();

    auto toggle = [&] {
        if (bySelectCommand) {
            tree->SelectItem(item);
            tree->OnSelectCommand();
        } else if (item) {
            tree->scrollToItem(item);
            DoubleClick(tree, item);
        } else {
            tree->SelectItem(nullptr);
            tree->collapseAll();
            DoubleClick(tree, nullptr);
        }
    };
    toggle();
    QCOMPARE(tree->GetSelectedItem(), item);
    if (!chooses) {
        QCOMPARE(DocPhotos(photos), before);
        QCOMPARE(CountText(), QStringLiteral("1"));
        return;
    }
    QCOMPARE(DocPhotos(photos), before + QStringList{Path(target)});
    QCOMPARE(CountText(), QStringLiteral("2"));
    QCOMPARE(tree->GetItemData(item), ITEM_CHOSEN);
    // The size the preview measured of the photo it shows.
    const PHOTOENTRY& added = photos.GetAt(1);
    QCOMPARE(added.nHeight, 48);
    QCOMPARE(added.nWidth, 64);

    toggle();
    QCOMPARE(DocPhotos(photos), before);
    QCOMPARE(CountText(), QStringLiteral("1"));
    QCOMPARE(tree->GetItemData(item), ITEM_PICTURE);

    // Giving up the last photo leaves nothing to show: Next explains how to choose.
    QTreeWidgetItem* first = tree->FindFile(Path("Beach/a.jpg").toUtf8());
    tree->SelectItem(first);
    tree->OnSelectCommand();
    QCOMPARE(photos.GetCount(), 0);
    QCOMPARE(CountText(), QStringLiteral("0"));
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_RESELECT);
    auto* heading = qobject_cast<QLabel*>(m_sheet->GetActivePage()->GetDlgItem(IDC_HEADING));
    QCOMPARE(heading->text(), QStringLiteral("Please select some photos..."));
    QVERIFY(!m_sheet->findChild<QPushButton*>(QStringLiteral("next"))->isEnabled());
    Click("back");
    QCOMPARE(ActiveTemplate(), IDD_SELECT);
}

void TestFolderPages::hidingFolderKeepsChosenPhotos()
{
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(photos.Add(Path("Beach/a.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(photos.Add(Path("Beach/c.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(OpenPhotoPage());
    CPictureTree* tree = Tree();
    tree->SelectItem(FolderItem(tree, QStringLiteral("Beach")));
    tree->OnHideCommand();
    QCOMPARE(FolderItem(tree, QStringLiteral("Beach")), nullptr);
    QCOMPARE(CountText(), QStringLiteral("2"));
    QCOMPARE(photos.GetCount(), 2);
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_POSITION);
}

void TestFolderPages::rename_data()
{
    QTest::addColumn<QString>("item"); // a folder label or a picture
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("folder renamed") << "Beach"
                                    << "Summer 2026"
                                    << "Summer 2026";
    QTest::newRow("empty name refused") << "Beach"
                                        << ""
                                        << "Beach";
    QTest::newRow("picture keeps its name") << "Beach/a.jpg"
                                            << "x.jpg"
                                            << "a.jpg";
    // The record holds 59 bytes of a name: the label shows what it keeps.
    QTest::newRow("long name shown as stored") << "Beach" << QString(70, 'n') << QString(59, 'n');
}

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
        if (auto* editor = tree->findChild<QLineEdit*>()) {
            QVERIFY(!item.contains('/'));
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
    QCOMPARE(QString::fromUtf8(saved.At(index).name), item == "Beach" ? label : "Beach");
}

void TestFolderPages::RunWizard(const std::function<void()>& drive)
{
    // The sheet's own run, so that its pages' windows go as they do at the
    // end of the wizard; cancelled whatever the steps found.
    QTimer::singleShot(0, this, [&] {
        drive();
        m_sheet->reject();
    });
    m_sheet->DoModal();
}

void TestFolderPages::folderManager_data()
{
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
    QTest::newRow("ok after hiding a folder of chosen photos")
        << "hide Snow, ok" << true << QStringList{"Beach", "Empty"} << QStringList{"Beach/a.jpg"};
}

void TestFolderPages::folderManager()
{
    QFETCH(QString, action);
    QFETCH(bool, rebuilt);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, photos);
    QVERIFY(MakePicture(Path("More/m.jpg"), QSize(8, 8), Qt::green));
    m_chooser.answers = {Path("More").toUtf8()};
    CPhotoList& list = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(list.Add(Path("Beach/a.jpg").toUtf8(), 1, 1) >= 0);
    QVERIFY(list.Add(Path("Snow/d.png").toUtf8(), 1, 1) >= 0);
    QVERIFY(OpenPhotoPage());
    const QList<QTreeWidgetItem*> itemsBefore = TopLevelItems(Tree());

    QString title;
    WithFolderManager([&](CFolderManagerDlg& manager) {
        title = manager.windowTitle();
        QCOMPARE(manager.GetSetup().minSize, 40000u);
        QCOMPARE(manager.GetSetup().maxSize, 0u);
        QCOMPARE(manager.GetSetup().mask, QByteArray("*.jpg;*.gif;*.png"));
        if (action.startsWith("new"))
            manager.OnNew();
        if (action.startsWith("hide")) {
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

void TestFolderPages::storedPatternShownOnceLoaded()
{
    m_sheet->GetPhotoDoc().SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    QByteArray selected;
    QVERIFY(Tree()->GetSelectedFile(selected));
    QCOMPARE(selected, Path("Tiles/red.bmp").toUtf8());
    QVERIFY(Preview()->IsOffline());
    // The preview page tiles the pattern once it has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(Preview()->grab().toImage().pixel(Preview()->width() / 2,
                                                                         Preview()->height() / 2),
                                       Qt::red),
                             20000);
}

void TestFolderPages::patternFollowsSelection()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    auto centre = [this] {
        return Preview()->grab().toImage().pixel(Preview()->width() / 2, Preview()->height() / 2);
    };
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(centre(), Qt::red), 20000);

    tree->SelectItem(tree->FindFile(Path("Tiles/blue.bmp").toUtf8()));
    QCOMPARE(doc.GetPattern(), Path("Tiles/blue.bmp").toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(centre(), Qt::blue), 10000);

    // A double-click does no more than the selection.
    DoubleClick(tree, tree->FindFile(Path("Tiles/red.bmp").toUtf8()));
    QCOMPARE(doc.GetPattern(), Path("Tiles/red.bmp").toUtf8());
    QCOMPARE(doc.m_photos.GetCount(), 0);

    // A folder shows no pattern but takes none from the document.
    tree->SelectItem(FolderItem(tree, QStringLiteral("Tiles")));
    QCOMPARE(doc.GetPattern(), Path("Tiles/red.bmp").toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(!ColorNear(centre(), Qt::red), 10000);
}

void TestFolderPages::patternPageNextAndHide()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    QCOMPARE(tree->GetSelectedItem(), nullptr);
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

void TestFolderPages::rightClickLeavesSelection()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    QTreeWidgetItem* red = tree->FindFile(Path("Tiles/red.bmp").toUtf8());
    QTreeWidgetItem* blue = tree->FindFile(Path("Tiles/blue.bmp").toUtf8());
    QVERIFY(red && blue);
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
    const QPoint at = tree->viewport()->mapTo(m_sheet.get(), tree->visualItemRect(blue).center());
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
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
    const QDateTime old = QDateTime(QDate(2001, 1, 1), QTime(12, 0));
    for (const QString& file : {photosFile, patternsFile}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    RunWizard([&] {
        QVERIFY(patternPage ? static_cast<QWidget*>(OpenPatternPage())
                            : static_cast<QWidget*>(OpenPhotoPage()));
        if (hide) {
            CPictureTree* tree = Tree();
            tree->SelectItem(tree->topLevelItem(0));
            tree->OnHideCommand();
        }
        // Nothing reaches the file before the wizard closes.
        QCOMPARE(QFileInfo(patternPage ? patternsFile : photosFile).lastModified(), old);
    });
    const QString changed = patternPage ? patternsFile : photosFile;
    const QString untouched = patternPage ? photosFile : patternsFile;
    QCOMPARE(QFileInfo(untouched).lastModified(), old);
    if (hide) {
        QVERIFY(QFileInfo(changed).lastModified() != old);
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
    const QByteArray old = ReadAll(file);
    // The disk is full by the time the wizard closes with a changed list.
    std::optional<FileSizeLimit> full;
    RunWizard([&] {
        QVERIFY(patternPage ? static_cast<QWidget*>(OpenPatternPage())
                            : static_cast<QWidget*>(OpenPhotoPage()));
        CPictureTree* tree = Tree();
        tree->SelectItem(tree->topLevelItem(0));
        tree->OnHideCommand();
        full.emplace(0);
    });
    const bool limited = full && full->IsActive();
    full.reset();
    if (!limited)
        QSKIP("this system does not let a process limit its file sizes");
    QCOMPARE(ReadAll(file), old);
    QCOMPARE(m_messages.shown.size(), 1);
    const QString text = m_messages.shown[0];
    const QString start = QStringLiteral("Glimmerbox could not save the file %1 (").arg(file);
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The reason stands in the brackets.
    QVERIFY2(text.indexOf(QStringLiteral(").  The file keeps")) > start.size(), qPrintable(text));
}

int main(int argc, char** argv)
{
    // The engine learns its schemes before the application exists, and the
    // previews draw as they do in the wizard, made in this process.
    CResSchemeHandler::RegisterScheme();
    UseSoftwarePreviews();
    CPreviewPane::SetMaker(&MakeWebPreview);
    QApplication app(argc, argv);
    TestFolderPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_folderpages.moc"

/*
 * Runs the photo page and the pattern page with the real web previews: init hands the fixture
 * m_previews, so each page's preview pane holds a CWebBrowser2 that loads its page offline,
 * measures the photo it shows and tiles the pattern. Photo tests wait until the preview can
 * measure a picture before acting, since chosen photos take their size from it; pattern tests
 * sample the centre pixel of the preview's grab until it shows the tile's colour. main registers
 * the resource scheme and turns on software previews before the application is built.
 */
#include "platform/preview/CPreviewPane.h"
#include "platform/preview/SoftwarePreviews.h"
#include "platform/web/CResSchemeHandler.h"
#include "platform/web/CWebBrowser2.h"
#include "platform/web/CWebPreviewMaker.h"
#include "tests/ui/CFolderPagesFixture.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CBackgroundPage.h"
#include "wizard/ui/CSelectPage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// True when each channel differs from the wanted colour by less than 40, which allows for drawing
// differences; e.g. a pixel of 230, 20, 10 against Qt::red differs by 25, 20 and 10 and passes.
bool ColorNear(QRgb pixel, QColor wanted)
{
    const QColor c(pixel);
    return qAbs(c.red() - wanted.red()) < 40 && qAbs(c.green() - wanted.green()) < 40 &&
           qAbs(c.blue() - wanted.blue()) < 40;
}

} // namespace

// The photo page and the pattern page with the real previews of the
// resource library: what the previews show and measure.
class TestFolderPreviews : public QObject, public CFolderPagesFixture
{
    Q_OBJECT
private slots:
    void init() { InitSheet(&m_previews); }
    void cleanup() { CloseSheet(); }
    void toggle_data();
    void toggle();
    void storedPatternShownOnceLoaded();
    void patternFollowsSelection();

private:
    // The photo page once its preview page is there; null when it is not.
    CSelectPage* OpenLoadedPhotoPage();
    CWebBrowser2* Preview() const;

    // Lives as long as the test object, so every sheet built by init uses the same preview maker.
    CWebPreviewMaker m_previews;
};

CSelectPage* TestFolderPreviews::OpenLoadedPhotoPage()
{
    // Waits up to 20 seconds until the preview answers GetPreviewImageSize, taken as the sign that
    // its page is there; null when the page didn't open or the wait ran out.
    CSelectPage* page = OpenPhotoPage();
    // The preview page is there once its (empty) picture can be measured.
    qint32 height = 0;
    qint32 width = 0;
    if (!page ||
        !QTest::qWaitFor([&] { return Preview()->GetPreviewImageSize(height, width); }, 20000))
        return nullptr;
    return page;
}

// As in TestFolderPages, but the pane's browser is cast to the real CWebBrowser2.
CWebBrowser2* TestFolderPreviews::Preview() const
{
    auto* pane = m_sheet->GetActivePage()->findChild<CPreviewPane*>(QString::number(IDC_PREVIEW));
    return pane != nullptr ? dynamic_cast<CWebBrowser2*>(pane->GetBrowser()) : nullptr;
}

void TestFolderPreviews::toggle_data()
{
    // A target with a trailing slash names a folder whose placeholder child is used; one with a
    // slash inside names a picture; one without a slash names a folder; an empty one means no
    // item. chooses says whether the action adds a photo.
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

void TestFolderPreviews::toggle()
{
    QFETCH(QString, target);
    QFETCH(bool, bySelectCommand);
    QFETCH(bool, chooses);
    CPhotoList& photos = m_sheet->GetPhotoDoc().m_photos;
    QVERIFY(photos.Add(Path("Beach/a.jpg").toUtf8(), 10, 20) >= 0);
    QVERIFY(OpenLoadedPhotoPage());
    const QStringList before = DocPhotos(photos);
    CPictureTree* tree = Tree();

    QTreeWidgetItem* item = nullptr;
    // An empty folder shows a single placeholder child once expanded; double-clicking it must
    // choose nothing.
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

    // The same action runs twice: once to choose the photo and once to give it up.
    auto toggle = [&] {
        if (bySelectCommand) {
            tree->SelectItem(item);
            tree->OnSelectCommand();
        } else if (item) {
            tree->scrollToItem(item);
            DoubleClick(tree, item);
        } else {
            // With no item, the selection is cleared and every folder collapsed, so nothing is
            // selected or open when DoubleClick gets no item.
            tree->SelectItem(nullptr);
            tree->collapseAll();
            DoubleClick(tree, nullptr);
        }
    };
    toggle();
    // The action leaves the selection on its target, or on nothing for the empty rows, whether or
    // not a photo was chosen.
    QCOMPARE(tree->GetSelectedItem(), item);
    if (!chooses) {
        QCOMPARE(DocPhotos(photos), before);
        QCOMPARE(CountText(), QStringLiteral("1"));
        return;
    }
    // The new photo goes after the one stored before the page opened.
    QCOMPARE(DocPhotos(photos), before + QStringList{Path(target)});
    QCOMPARE(CountText(), QStringLiteral("2"));
    QCOMPARE(tree->GetItemData(item), ITEM_CHOSEN);
    // The size the preview measured of the photo it shows.
    const PHOTOENTRY& added = photos.GetAt(1);
    QCOMPARE(added.nHeight, 48);
    QCOMPARE(added.nWidth, 64);

    // The second run removes it again, and the tree item returns to a plain picture.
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

void TestFolderPreviews::storedPatternShownOnceLoaded()
{
    m_sheet->GetPhotoDoc().SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    QByteArray selected;
    // The stored pattern is the tree's selection when the page opens.
    QVERIFY(Tree()->GetSelectedFile(selected));
    QCOMPARE(selected, Path("Tiles/red.bmp").toUtf8());
    QVERIFY(Preview()->IsOffline());
    // The preview page tiles the pattern once it has loaded.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(Preview()->grab().toImage().pixel(Preview()->width() / 2,
                                                                         Preview()->height() / 2),
                                       Qt::red),
                             20000);
}

void TestFolderPreviews::patternFollowsSelection()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.SetPattern(Path("Tiles/red.bmp").toUtf8());
    QVERIFY(OpenPatternPage());
    CPictureTree* tree = Tree();
    // Grabs the preview and reads its middle pixel afresh on each call, so QTRY sees new drawing.
    auto centre = [this] {
        return Preview()->grab().toImage().pixel(Preview()->width() / 2, Preview()->height() / 2);
    };
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(centre(), Qt::red), 20000);

    tree->SelectItem(tree->FindFile(Path("Tiles/blue.bmp").toUtf8()));
    // The document takes the new pattern at the selection itself; the preview follows later.
    QCOMPARE(doc.GetPattern(), Path("Tiles/blue.bmp").toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(centre(), Qt::blue), 10000);

    // A double-click does no more than the selection.
    DoubleClick(tree, tree->FindFile(Path("Tiles/red.bmp").toUtf8()));
    QCOMPARE(doc.GetPattern(), Path("Tiles/red.bmp").toUtf8());
    // The double-click adds no photo on the pattern page.
    QCOMPARE(doc.m_photos.GetCount(), 0);

    // A folder shows no pattern but takes none from the document.
    tree->SelectItem(FolderItem(tree, QStringLiteral("Tiles")));
    QCOMPARE(doc.GetPattern(), Path("Tiles/red.bmp").toUtf8());
    // The preview stops showing red while the document's pattern stays red.bmp.
    QTRY_VERIFY_WITH_TIMEOUT(!ColorNear(centre(), Qt::red), 10000);
}

int main(int argc, char** argv)
{
    // The engine learns its schemes before the application exists, and the
    // previews draw as they do in the wizard, made in this process.
    CResSchemeHandler::RegisterScheme();
    UseSoftwarePreviews();
    QApplication app(argc, argv);
    TestFolderPreviews test;
    // qExec is called directly, not through QTEST_MAIN, so the two set-up calls run before the
    // QApplication exists.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_folderpreviews.moc"

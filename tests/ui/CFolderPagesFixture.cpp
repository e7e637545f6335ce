/*
 * Sets up a real wizard sheet over a temporary folder of generated pictures and folder lists, and
 * drives its photo and pattern pages through buttons and controls found by name. InitSheet must
 * run first: it makes the folder, the store and the sheet that every other helper reaches through
 * m_sheet. CloseSheet destroys the sheet and then waits until no top-level window is left. The
 * profile's Files/LastRun entry names the temporary folder, where Photos.dat and BkGnds.dat are
 * written.
 */
#include "tests/ui/CFolderPagesFixture.h"

#include "tests/support/MouseClicks.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CBackgroundPage.h"
#include "wizard/ui/CSelectPage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

void CFolderPagesFixture::InitSheet(IPreviewMaker* previews)
{
    // A new folder for every test, so pictures and lists from an earlier test never carry over.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_messages = CFakeMessageBox();
    m_chooser = CFakeFolderChooser();
    // The profile keeps its values between tests; insert replaces the path of the earlier folder.
    m_profile.values.insert(QStringLiteral("Files/LastRun"), m_dir->path());
    // The program folder holds the resource library with the preview pages.
    m_store = std::make_unique<CSettingsStore>(qEnvironmentVariable("GB_PROGRAM_DIR") + '/',
                                               m_machine, m_profile);
    m_choice.folderChooser = &m_chooser;
    m_choice.fileRoots = &m_roots;
    m_choice.previews = previews;
    // Make builds the services from m_choice as it is now, so every choice must be set before this
    // line.
    m_sheet = std::make_unique<CWizardSheet>(m_choice.Make(*m_store, m_messages, m_help, m_clock));

    for (const char* name : {"Beach/a.jpg", "Beach/b.jpg", "Beach/c.jpg", "Snow/d.png"})
        QVERIFY(MakePicture(Path(name), QSize(64, 48), Qt::red));
    QVERIFY(QDir().mkpath(Path("Empty")));
    QVERIFY(MakePicture(Path("Tiles/red.bmp"), QSize(16, 16), Qt::red));
    QVERIFY(MakePicture(Path("Tiles/blue.bmp"), QSize(16, 16), Qt::blue));
    // Photos.dat lists the three photo folders, the empty one included; BkGnds.dat lists only
    // Tiles.
    WriteList(QStringLiteral("Photos.dat"), {"Beach", "Snow", "Empty"});
    WriteList(QStringLiteral("BkGnds.dat"), {"Tiles"});
}

void CFolderPagesFixture::CloseSheet()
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
    // The macro processes events while it retries for up to 5000 ms; What's This popups are not
    // counted as left over.
    QTRY_COMPARE_WITH_TIMEOUT(leftOver(), QStringList(), 5000);
}

void CFolderPagesFixture::WriteList(const QString& file, const QStringList& folders)
{
    CFolderList list;
    // Loading first means the folders are added to whatever list the file already holds.
    list.Load(Path(file));
    for (const QString& folder : folders)
        QVERIFY(list.Add(Path(folder).toUtf8(), folder.toUtf8(), 0) >= 0);
    QVERIFY(list.Save());
}

void CFolderPagesFixture::Click(const char* name)
{
    auto* button = m_sheet->findChild<QPushButton*>(QLatin1String(name));
    // The name doubles as the failure message; a hidden or disabled button fails the test instead
    // of being clicked.
    QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
    button->click();
}

CSelectPage* CFolderPagesFixture::OpenPhotoPage()
{
    // The solid colour page lies on the way whatever the desktop offers.
    m_sheet->GetPhotoDoc().SetBackground(BK_SOLID);
    m_sheet->show();
    // At most three Next clicks, stopping as soon as the select page is active; the result is null
    // when the active page is not a CSelectPage.
    for (int step = 0; step < 3 && ActiveTemplate() != IDD_SELECT; ++step)
        Click("next");
    return qobject_cast<CSelectPage*>(m_sheet->GetActivePage());
}

CBackgroundPage* CFolderPagesFixture::OpenPatternPage()
{
    m_sheet->GetPhotoDoc().SetBackground(BK_PATTERN);
    m_sheet->show();
    // The same walk with at most two clicks, since the pattern choice leads to the background
    // page.
    for (int step = 0; step < 2 && ActiveTemplate() != IDD_BACKGROUND; ++step)
        Click("next");
    return qobject_cast<CBackgroundPage*>(m_sheet->GetActivePage());
}

CPictureTree* CFolderPagesFixture::Tree() const
{
    // Controls are found by their numeric id used as object name, on the active page only, so this
    // is null when that page has no tree.
    return m_sheet->GetActivePage()->findChild<CPictureTree*>(QString::number(IDC_TREE));
}

QString CFolderPagesFixture::CountText() const
{
    auto* count = m_sheet->GetActivePage()->findChild<QLineEdit*>(QString::number(IDC_SELECTED));
    return count ? count->text() : QStringLiteral("<none>");
}

void CFolderPagesFixture::RunWizard(const std::function<void()>& drive)
{
    // The sheet's own run, so that its pages' windows go as they do at the
    // end of the wizard; cancelled whatever the steps found.
    QTimer::singleShot(0, m_sheet.get(), [&] {
        drive();
        m_sheet->reject();
    });
    m_sheet->DoModal();
}

QStringList CFolderPagesFixture::DocPhotos(CPhotoList& photos)
{
    QStringList paths;
    for (int i = 0; i < photos.GetCount(); ++i) {
        const PHOTOENTRY& entry = photos.GetAt(i);
        // Each entry joins its folder and name with a slash, in the list's index order.
        paths.append(QString::fromUtf8(entry.szFolder) + '/' + QString::fromUtf8(entry.szName));
    }
    return paths;
}

bool CFolderPagesFixture::MakePicture(const QString& path, QSize size, QColor color)
{
    // The picture's folder is made first because saving does not create folders; the result
    // reports only the save.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path);
}

void CFolderPagesFixture::DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QWidget* viewport = tree->viewport();
    // Without an item the click lands 5 pixels in from the viewport's bottom-left corner, which is
    // below the items whenever they do not fill it.
    DoubleClickAt(viewport,
                  item ? tree->visualItemRect(item).center() : QPoint(5, viewport->height() - 5));
}

QList<QTreeWidgetItem*> CFolderPagesFixture::TopLevelItems(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items.append(tree->topLevelItem(i));
    return items;
}

QTreeWidgetItem* CFolderPagesFixture::FolderItem(QTreeWidget* tree, const QString& label)
{
    // Only top-level items are searched; the first whose first-column text matches wins, and null
    // means none does.
    for (QTreeWidgetItem* item : TopLevelItems(tree)) {
        if (item->text(0) == label)
            return item;
    }
    return nullptr;
}

#pragma once

#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/ui/CWizardPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QColor>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CBackgroundPage;
class CPhotoList;
class CPictureTree;
class CSelectPage;
class IPreviewMaker;
class QTreeWidget;
class QTreeWidgetItem;

// The real wizard over folders of real pictures, with the resource library
// of the program folder, for the tests of the photo page and the pattern
// page; test classes derive from it next to QObject.
class CFolderPagesFixture
{
protected:
    // A fresh folder of pictures and their lists, and a sheet whose folder
    // pages make their previews with `previews` (null: fakes).
    void InitSheet(IPreviewMaker* previews);
    // Closes the sheet and checks that no window was left behind.
    void CloseSheet();

    QString Path(const QString& relative) const { return m_dir->path() + '/' + relative; }
    void WriteList(const QString& file, const QStringList& folders);
    void Click(const char* name);
    CSelectPage* OpenPhotoPage();
    CBackgroundPage* OpenPatternPage();
    CPictureTree* Tree() const;
    QString CountText() const;
    int ActiveTemplate() const { return m_sheet->GetActivePage()->GetTemplate(); }
    // Runs `drive` in the sheet's own modal run and cancels the sheet after.
    void RunWizard(const std::function<void()>& drive);

    // The document's photos as full paths, in slide-show order.
    static QStringList DocPhotos(CPhotoList& photos);
    static bool MakePicture(const QString& path, QSize size, QColor color);
    // A double-click on an item, or below the last item when there is none.
    static void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item);
    static QList<QTreeWidgetItem*> TopLevelItems(QTreeWidget* tree);
    static QTreeWidgetItem* FolderItem(QTreeWidget* tree, const QString& label);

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

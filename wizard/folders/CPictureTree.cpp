/*
 * Fills folders lazily. Each folder is created with a single placeholder child. When it is
 * expanded or FindFile looks into it, a folder with no children or only a placeholder is read with
 * CFileFinder and its children are replaced. Children are CPictureItem objects that share the
 * tree's image strip, and the placeholder is recognised by its item data, never by its label. The
 * context menu, the Delete key and the mouse overrides lead to the select, rename and hide
 * commands, and the owner handles the resulting signals.
 */
#include "wizard/folders/CPictureTree.h"

#include "common/PathCompare.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CPictureItem.h"
#include "wizard/folders/FolderText.h"
#include "wizard/resources/ResourceIds.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {
constexpr int DataRole = CFolderTree::DataRole;
constexpr int PathRole = CFolderTree::PathRole;
constexpr int FileNameRole = CFolderTree::FileNameRole;
} // namespace

CPictureTree::CPictureTree(QWidget* parent) : CFolderTree(parent)
{
    setRootIsDecorated(false);
    // CFolderTree connected its own handler first, so on expansion the open-folder image is set
    // before the folder is read.
    connect(this, &QTreeWidget::itemExpanded, this, &CPictureTree::OnItemExpanded);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CPictureTree::SelectedItemChanged);
}

void CPictureTree::SetMask(const QByteArray& mask, const QString& emptyText)
{
    m_strMask = mask;
    m_strEmptyText = emptyText;
}

QTreeWidgetItem* CPictureTree::AddFolder(const QByteArray& path, const QByteArray& name)
{
    // Nothing checks for a folder with the same path already in the tree.
    QTreeWidgetItem* folder = MakeFolder(path, name);
    InsertFolder(folder);
    return folder;
}

void CPictureTree::AddFolders(const QList<QPair<QByteArray, QByteArray>>& folders)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(folders.size());
    // All items are built first so InsertFolders can place the whole batch at once.
    for (const auto& [path, name] : folders)
        items.append(MakeFolder(path, name));
    InsertFolders(items);
}

QTreeWidgetItem* CPictureTree::MakeFolder(const QByteArray& path, const QByteArray& name) const
{
    QTreeWidgetItem* folder = MakeFolderItem(path, name);
    // The placeholder marks an unread folder; NeedsFilling recognises it by ITEM_PLACEHOLDER.
    folder->addChild(MakeChild(QByteArray(), ITEM_PLACEHOLDER, CImageStrip::ImageCross,
                               CImageStrip::ImageCross));
    return folder;
}

QTreeWidgetItem* CPictureTree::MakeChild(const QByteArray& name, quint32 data, int image,
                                         int selectedImage) const
{
    // The placeholder takes the empty text current when it is made; a later SetMask does not
    // relabel placeholders already in the tree.
    const QByteArray label = data == ITEM_PLACEHOLDER ? m_strEmptyText.toUtf8() : name;
    return new CPictureItem(label, data, image, selectedImage, GetImageList());
}

int CPictureTree::FillFolder(QTreeWidgetItem* folder)
{
    QByteArray path;
    // Only a top-level item of this tree is read; anything else returns 0 and is left untouched.
    if (!GetFolderPath(folder, path))
        return 0;
    // Refilling replaces the children rather than adding to them, so any ITEM_CHOSEN marks on the
    // old items are lost with them.
    DeleteChildren(folder);
    QList<QTreeWidgetItem*> pictures;
    CFileFinder finder(path);
    // Linux lists a folder in no useful order; people look for a picture by
    // its name, as their file manager shows it.
    finder.SetOrder(CFileFinder::Order::Name);
    if (finder.SetMask(m_strMask, false)) {
        QByteArray name;
        while (finder.Next(name))
            pictures.append(MakeChild(name, ITEM_PICTURE, CImageStrip::ImagePicture,
                                      CImageStrip::ImagePictureSelected));
    }
    // An empty folder, an unreadable one or a rejected mask all end with one placeholder and 0, so
    // the folder is read again at its next expansion or FindFile.
    if (pictures.isEmpty()) {
        folder->addChild(MakeChild(QByteArray(), ITEM_PLACEHOLDER, CImageStrip::ImageCross,
                                   CImageStrip::ImageCross));
        return 0;
    }
    folder->addChildren(pictures);
    return int(pictures.size());
}

int CPictureTree::CountChildren(const QTreeWidgetItem* item) const
{
    // A placeholder counts too, so a folder without pictures answers 1.
    return item ? item->childCount() : 0;
}

void CPictureTree::DeleteChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The children are detached from the folder before they are deleted.
    qDeleteAll(item->takeChildren());
}

bool CPictureTree::DeleteFolder(QTreeWidgetItem* item)
{
    // A child or an item of another tree has no top-level row, so it gives -1 and nothing is
    // deleted.
    const int row = item ? indexOfTopLevelItem(item) : -1;
    if (row < 0)
        return false;
    delete takeTopLevelItem(row);
    return true;
}

int CPictureTree::DeleteAllFolders()
{
    int deleted = 0;
    // Row 0 is always top-level, so this empties the tree one folder at a time.
    while (topLevelItemCount() > 0 && DeleteFolder(topLevelItem(0)))
        ++deleted;
    return deleted;
}

bool CPictureTree::GetFolderPath(const QTreeWidgetItem* item, QByteArray& path) const
{
    // Checking treeWidget() refuses items of another tree and items that are not in any tree.
    if (!item || item->parent() || item->treeWidget() != this)
        return false;
    path = item->data(0, PathRole).toByteArray();
    return true;
}

bool CPictureTree::GetSelectedFile(QByteArray& fullPath) const
{
    const QTreeWidgetItem* item = GetSelectedItem();
    // A folder has no parent and fails here, as does a placeholder.
    if (!item || !item->parent() || GetItemData(item) == ITEM_PLACEHOLDER)
        return false;
    QByteArray folder;
    if (!GetFolderPath(item->parent(), folder))
        return false;
    // Joins the file name bytes, not the label, which may not carry them exactly.
    fullPath = JoinFolderPath(folder, GetItemFileName(item));
    return true;
}

QTreeWidgetItem* CPictureTree::FindFile(const QByteArray& fullPath)
{
    QByteArray folderPart, filePart;
    SplitFolderPath(fullPath, folderPart, filePart);
    QTreeWidgetItem* folder = nullptr;
    // Scans the folders in row order, and the first folder whose path matches wins.
    for (int i = 0; i < topLevelItemCount() && !folder; ++i) {
        QByteArray path;
        if (GetFolderPath(topLevelItem(i), path) && SamePathIgnoringCase(path, folderPart))
            folder = topLevelItem(i);
    }
    if (!folder)
        return nullptr;
    if (NeedsFilling(folder))
        FillFolder(folder);
    // Even with no file part the folder is read above; the result is still nullptr.
    if (filePart.isEmpty())
        return nullptr;
    // When two names in the folder differ only in letter case, the one listed first is returned.
    for (int c = 0; c < folder->childCount(); ++c) {
        QTreeWidgetItem* child = folder->child(c);
        // The placeholder's label is not a file, whatever it reads.
        if (GetItemData(child) != ITEM_PLACEHOLDER &&
            SamePathIgnoringCase(GetItemFileName(child), filePart))
            return child;
    }
    return nullptr;
}

QTreeWidgetItem* CPictureTree::GetSelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // The tree allows single selection only, so this is the one selected item or nullptr.
    return selected.isEmpty() ? nullptr : selected.first();
}

void CPictureTree::SelectItem(QTreeWidgetItem* item)
{
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

quint32 CPictureTree::GetItemData(const QTreeWidgetItem* item) const
{
    // A folder has no DataRole, so it reads as 0.
    return item ? item->data(0, DataRole).toUInt() : 0;
}

void CPictureTree::SetItemData(QTreeWidgetItem* item, quint32 data)
{
    // Only items below a folder take item data; for a folder this does nothing.
    if (item && item->parent())
        item->setData(0, DataRole, data);
}

QByteArray CPictureTree::GetItemFileName(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, FileNameRole).toByteArray() : QByteArray();
}

bool CPictureTree::NeedsFilling(const QTreeWidgetItem* folder) const
{
    const int children = folder->childCount();
    // For example, a folder with only its placeholder needs filling, a folder with one picture
    // does not, and a folder emptied by DeleteChildren does.
    return children == 0 || (children == 1 && GetItemData(folder->child(0)) == ITEM_PLACEHOLDER);
}

void CPictureTree::OnItemExpanded(QTreeWidgetItem* item)
{
    if (!item->parent() && NeedsFilling(item))
        FillFolder(item);
}

std::unique_ptr<QMenu> CPictureTree::CreateContextMenu(QWidget* parent)
{
    // Any menu id other than IDR_TREE_MENU gives no menu, and contextMenuEvent then falls back to
    // the default handling.
    if (m_nMenuId != IDR_TREE_MENU)
        return nullptr;
    const QTreeWidgetItem* selected = GetSelectedItem();
    // With a picture or placeholder selected, only Select is enabled. With a folder or nothing
    // selected, Rename and Hide are enabled, though their commands do nothing when nothing is
    // selected.
    const bool onChild = selected && selected->parent();
    auto menu = std::make_unique<QMenu>(parent);
    QAction* select =
        menu->addAction(QStringLiteral("&Select"), this, &CPictureTree::OnSelectCommand);
    QAction* rename =
        menu->addAction(QStringLiteral("Rena&me"), this, &CPictureTree::OnRenameCommand);
    QAction* hide = menu->addAction(QStringLiteral("&Hide"), this, &CPictureTree::OnHideCommand);
    // The object names carry the command numbers as text.
    select->setObjectName(QString::number(ID_TREE_SELECT));
    rename->setObjectName(QString::number(ID_TREE_RENAME));
    hide->setObjectName(QString::number(ID_TREE_HIDE));
    select->setEnabled(onChild);
    rename->setEnabled(!onChild);
    hide->setEnabled(!onChild);
    if (onChild)
        menu->setDefaultAction(select);
    return menu;
}

void CPictureTree::OnSelectCommand()
{
    emit SelectCommand();
}

void CPictureTree::OnRenameCommand()
{
    QTreeWidgetItem* item = GetSelectedItem();
    // The edit goes through the delegate, so AcceptLabelEdit and the owner's handler decide
    // whether it is kept.
    if (item && !item->parent())
        editItem(item, 0);
}

void CPictureTree::OnHideCommand()
{
    QTreeWidgetItem* item = GetSelectedItem();
    if (!item || item->parent())
        return;
    // With a direct connection the owner's handlers run here, before the folder is deleted.
    emit HideRequest();
    // The owner may have rebuilt the tree while handling the request.
    if (indexOfTopLevelItem(item) >= 0)
        DeleteFolder(item);
}

void CPictureTree::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = CreateContextMenu(this);
    if (!menu) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the menu key, beside the selected item rather than wherever
        // the pointer happens to rest.
        const QTreeWidgetItem* item = GetSelectedItem();
        const QRect rect = item ? visualItemRect(item) : QRect();
        // With nothing selected, or an item that has no valid rectangle, the menu opens at the
        // viewport's top-left corner.
        at = viewport()->mapToGlobal(rect.isValid() ? rect.bottomLeft() : QPoint(0, 0));
    }
    menu->exec(at);
}

void CPictureTree::keyPressEvent(QKeyEvent* event)
{
    // Only Delete with no modifier other than the keypad hides a folder, and not while a label is
    // being edited, so Delete still erases text in the editor.
    if (event->key() == Qt::Key_Delete &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        state() != QAbstractItemView::EditingState)
        OnHideCommand();
    // The key still reaches the base class whether or not it hid a folder.
    QTreeWidget::keyPressEvent(event);
}

void CPictureTree::mousePressEvent(QMouseEvent* event)
{
    // The context menu's commands act on the selected item: the right button
    // opens the menu and changes neither the selection nor the current item
    // (on the pattern page a selection would change the document's pattern).
    if (event->button() == Qt::RightButton) {
        // Accepting the event keeps the base class from selecting; the context menu still arrives
        // as its own event.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CPictureTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class runs first, so a double-click that opens a folder has already filled it
    // before the owner hears DoubleClick.
    QTreeWidget::mouseDoubleClickEvent(event);
    emit DoubleClick();
}

/*
 * Builds the one-column folder tree that the picture tree and the folder manager share. The
 * constructor sets up the view and installs a label-edit delegate whose accept callback runs
 * through AcceptLabelEdit to the owner's handler. Folder items keep their path bytes and two image
 * numbers under the roles of CFolderTree. Their icon is taken from the image strip, so changing an
 * image means rewriting those roles and the icon together. Top-level items switch between the open
 * and closed folder image as they expand and collapse, and insertion goes through helpers that
 * keep the folders ordered by label.
 */
#include "wizard/folders/CFolderTree.h"

#include "wizard/folders/CLabelEditDelegate.h"
#include "wizard/folders/CPictureItem.h"
#include "wizard/folders/FolderText.h"
#include "wizard/folders/FolderTreeOrder.h"
#include "wizard/resources/ResourceIds.h"

CFolderTree::CFolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QString::number(IDC_TREE));
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Double-click is left out of the triggers, so a double-click never starts an edit; editing
    // starts only from the edit key or a click on an item that is already selected.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setIconSize(QSize(CImageStrip::kImageSize, CImageStrip::kImageSize));
    // The delegate is parented to the tree and calls back through `this`, which is why the
    // destructor detaches it before the tree's members are gone.
    m_pEditDelegate = new CLabelEditDelegate(
        [this](const QModelIndex& index, QString& text) { return AcceptLabelEdit(index, text); },
        this);
    setItemDelegate(m_pEditDelegate);
    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTree::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CFolderTree::OnItemCollapsed);
}

CFolderTree::~CFolderTree()
{
    // Destroying the editor commits an edit still open; the handler it would
    // reach is gone by then.
    m_pEditDelegate->Detach();
}

void CFolderTree::SetImageList(const CImageStrip& images)
{
    // Items already in the tree keep only image numbers, so below, each one's numbers are read
    // back and set again to rebuild its icon from the new strip; only top-level items and their
    // direct children are revisited.
    m_images = images;
    int image = 0, selected = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* folder = topLevelItem(i);
        // An item that was never given an image has no ImageRole, so GetItemImage fails and the
        // item is left as it is.
        if (GetItemImage(folder, image, selected))
            SetItemImage(folder, image, selected);
        for (int c = 0; c < folder->childCount(); ++c) {
            if (GetItemImage(folder->child(c), image, selected))
                SetItemImage(folder->child(c), image, selected);
        }
    }
}

QTreeWidgetItem* CFolderTree::MakeFolderItem(const QByteArray& path, const QByteArray& name) const
{
    // The path keeps its raw bytes under PathRole; the label is only the converted name shown to
    // the user.
    auto* folder = new QTreeWidgetItem(QStringList(LabelFromBytes(name)));
    // Editable here, but AcceptLabelEdit still refuses any edit of an item that is not top-level.
    folder->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    folder->setData(0, PathRole, path);
    folder->setData(0, ImageRole, CImageStrip::ImageFolder);
    folder->setData(0, SelectedImageRole, CImageStrip::ImageFolder);
    folder->setIcon(0, m_images.Icon(CImageStrip::ImageFolder, CImageStrip::ImageFolder));
    return folder;
}

void CFolderTree::InsertFolder(QTreeWidgetItem* folder)
{
    insertTopLevelItem(SortedFolderRow(*this, folder->text(0)), folder);
}

void CFolderTree::InsertFolders(const QList<QTreeWidgetItem*>& folders)
{
    InsertSortedFolders(*this, folders);
}

bool CFolderTree::GetItemImage(const QTreeWidgetItem* item, int& image, int& selectedImage) const
{
    // Returns false without touching `image` or `selectedImage`, so callers must not read them
    // after a false result.
    if (!item || !item->data(0, ImageRole).isValid())
        return false;
    image = item->data(0, ImageRole).toInt();
    selectedImage = item->data(0, SelectedImageRole).toInt();
    return true;
}

void CFolderTree::SetItemImage(QTreeWidgetItem* item, int image, int selectedImage)
{
    if (!item)
        return;
    // A picture item builds its icon from the two numbers it holds, so only those change, and no
    // icon is stored for it.
    if (item->type() == CPictureItem::kType) {
        // One change announced instead of three.
        static_cast<CPictureItem*>(item)->SetImages(image, selectedImage);
        return;
    }
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    // The strip caches one icon per (image, selected) pair, so items showing the same pair share a
    // single icon.
    item->setIcon(0, m_images.Icon(image, selectedImage));
}

void CFolderTree::OnItemExpanded(QTreeWidgetItem* item)
{
    // Only folders switch images; a picture keeps its own images whatever its folder does.
    if (!item->parent())
        SetItemImage(item, CImageStrip::ImageOpenFolder, CImageStrip::ImageOpenFolder);
}

void CFolderTree::OnItemCollapsed(QTreeWidgetItem* item)
{
    if (!item->parent())
        SetItemImage(item, CImageStrip::ImageFolder, CImageStrip::ImageFolder);
}

bool CFolderTree::AcceptLabelEdit(const QModelIndex& index, QString& text)
{
    QTreeWidgetItem* item = itemFromIndex(index);
    // Refuses an unknown index, a child item, an empty label or a missing handler before the
    // handler is asked. When the handler accepts, it may rewrite `text`, for example trimming "
    // Holiday " to "Holiday", and the delegate then stores that rewritten text as the label.
    if (!item || item->parent() || text.isEmpty() || !m_labelEditHandler)
        return false;
    return m_labelEditHandler(item, text);
}

#pragma once

#include "wizard/folders/CImageStrip.h"

#include <QByteArray>
#include <QList>
#include <QTreeWidget>

#include <functional>

class CLabelEditDelegate;

// What the picture tree and the folder manager's tree have in common: one
// column with the folders at the top level, sorted by label, each showing the
// open-folder image while it is expanded, and in-place editing of a folder's
// label whose outcome the owner decides. What a folder holds below it is the
// owner's business.
class CFolderTree : public QTreeWidget
{
    Q_OBJECT
public:
    // The roles the trees keep their item values under.
    enum Role
    {
        DataRole = Qt::UserRole, // item data: what the owner tells its items apart by
        PathRole,                // folder path bytes of a top-level item
        FileNameRole,            // file name bytes of a picture
        ImageRole,
        SelectedImageRole
    };

    // Decides whether a confirmed in-place edit of a folder's label is kept,
    // and may change `text` to what the label then shows (the name as stored).
    using LabelEditHandler = std::function<bool(QTreeWidgetItem* folder, QString& text)>;

    explicit CFolderTree(QWidget* parent = nullptr);
    ~CFolderTree() override;

    // The eight item images; items already shown take them too.
    void SetImageList(const CImageStrip& images);
    const CImageStrip& GetImageList() const { return m_images; }

    // A folder item for `path`, labelled `name`, with the closed-folder image
    // and no children, not yet in the tree.
    QTreeWidgetItem* MakeFolderItem(const QByteArray& path, const QByteArray& name) const;
    // Puts folder items at their sorted places among the top-level items.
    void InsertFolder(QTreeWidgetItem* folder);
    void InsertFolders(const QList<QTreeWidgetItem*>& folders);

    // The image shown normally and the one shown while the item is selected.
    bool GetItemImage(const QTreeWidgetItem* item, int& image, int& selectedImage) const;
    void SetItemImage(QTreeWidgetItem* item, int image, int selectedImage);

    // Without a handler every edit is refused. An empty text is refused
    // before the handler is asked: a folder always keeps a visible name.
    // Hiding the tree commits an open edit, so an owner that goes before its
    // tree clears the handler first.
    void SetLabelEditHandler(LabelEditHandler handler) { m_labelEditHandler = std::move(handler); }

private:
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    bool AcceptLabelEdit(const QModelIndex& index, QString& text);

    CImageStrip m_images;
    LabelEditHandler m_labelEditHandler;
    CLabelEditDelegate* m_pEditDelegate;
};

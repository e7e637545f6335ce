#pragma once

#include "wizard/folders/CFolderTree.h"
#include "wizard/folders/CImageStrip.h"

#include <QByteArray>

#include <memory>

class QMenu;

// Item data of the items below a folder. Callers switch a picture between
// ITEM_PICTURE (images 2 / 3) and ITEM_CHOSEN (images 4 / 4).
constexpr quint32 ITEM_PICTURE = 2;
constexpr quint32 ITEM_CHOSEN = 4;
constexpr quint32 ITEM_PLACEHOLDER = 5;

// The picture tree of the photo and background pages: the folders of a folder
// list at the top level, sorted by label, and under each folder the pictures
// that match the mask. A folder is read only when it is expanded or when
// FindFile looks into it, so opening a page does not walk every folder.
//
// The tree knows nothing of the folder list or the document: it tells its
// owner through signals and the label edit handler, and the owner keeps its
// list in step. It carries the context menu "&Select", "Rena&me", "&Hide"
// (acting on the selected item, which a right-click leaves as it is) and
// hides a folder on the Delete key.
//
// Top-level folders show no expand buttons; they open by double-click or by
// the keyboard (Right or '+' opens, Left or '-' closes), and their open or
// closed folder image tells which they are.
class CPictureTree : public CFolderTree
{
    Q_OBJECT
public:
    explicit CPictureTree(QWidget* parent = nullptr);

    // Resource number of the context menu; 0 or less shows none.
    void SetMenuId(int menuId) { m_nMenuId = menuId; }
    int GetMenuId() const { return m_nMenuId; }
    // The mask of the pictures listed under a folder, and the label of the
    // placeholder a folder without pictures shows.
    void SetMask(const QByteArray& mask, const QString& emptyText);
    QByteArray GetMask() const { return m_strMask; }
    QString GetEmptyText() const { return m_strEmptyText; }

    // A top-level folder item at its sorted place, with a placeholder child.
    // A folder already in the tree is added again as a second item.
    QTreeWidgetItem* AddFolder(const QByteArray& path, const QByteArray& name);
    // AddFolder for each (path, name) in turn, in O(n log n) however many.
    void AddFolders(const QList<QPair<QByteArray, QByteArray>>& folders);
    // Replaces the folder's children by its matching files, pattern by
    // pattern of the mask and in name order within each (CFileFinder's Name
    // order), or by the placeholder when there is none. Returns how many
    // files it found.
    int FillFolder(QTreeWidgetItem* folder);
    int CountChildren(const QTreeWidgetItem* item) const;
    void DeleteChildren(QTreeWidgetItem* item);
    // Deletes a top-level item with its children; false for any other item.
    bool DeleteFolder(QTreeWidgetItem* item);
    // Deletes every folder; returns how many there were.
    int DeleteAllFolders();
    // The path of a top-level item; false for any other item.
    bool GetFolderPath(const QTreeWidgetItem* item, QByteArray& path) const;
    // The full path of the selected picture; false when nothing, a folder or
    // a placeholder is selected.
    bool GetSelectedFile(QByteArray& fullPath) const;
    // The picture item that shows this file, reading its folder first when
    // the folder has not been read yet (the folder stays closed). Folder and
    // file name are compared without regard to letter case. nullptr when the
    // folder is not listed or does not hold the file.
    QTreeWidgetItem* FindFile(const QByteArray& fullPath);

    QTreeWidgetItem* GetSelectedItem() const;
    // Makes `item` the selected item (nullptr clears the selection).
    void SelectItem(QTreeWidgetItem* item);
    // The item data of an item below a folder (ITEM_PICTURE, ITEM_CHOSEN,
    // ITEM_PLACEHOLDER); 0 for a folder.
    quint32 GetItemData(const QTreeWidgetItem* item) const;
    void SetItemData(QTreeWidgetItem* item, quint32 data);
    // The file name of a picture item as the folder spells it, which the
    // label cannot always carry (a name that is not valid UTF-8).
    QByteArray GetItemFileName(const QTreeWidgetItem* item) const;

    // The context menu with the states for the selected item; nullptr when
    // the menu id names no menu. The commands below are its actions.
    std::unique_ptr<QMenu> CreateContextMenu(QWidget* parent);
    void OnSelectCommand();
    void OnRenameCommand();
    void OnHideCommand();

signals:
    // The "&Select" command (32804 from control 1010).
    void SelectCommand();
    // Command 5: the selected folder is about to be removed from the tree;
    // the owner removes its record while GetFolderPath still answers.
    void HideRequest();
    void DoubleClick();
    void SelectedItemChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnItemExpanded(QTreeWidgetItem* item);
    bool NeedsFilling(const QTreeWidgetItem* folder) const;
    QTreeWidgetItem* MakeFolder(const QByteArray& path, const QByteArray& name) const;
    QTreeWidgetItem* MakeChild(const QByteArray& name, quint32 data, int image,
                               int selectedImage) const;

    int m_nMenuId = 0;
    QByteArray m_strMask = "*";
    QString m_strEmptyText = QStringLiteral("Nothing Found!");
};

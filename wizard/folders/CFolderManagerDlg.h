#pragma once

#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CImageStrip.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class CLabelEditDelegate;
class IFileSystemRoots;
class IFolderChooser;
class IHelpViewer;
class IMessageBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "My Photo Folders" / "My Background Folders": edits a copy of a page's
// folder list. "&New" adds a folder from the folder chooser, "&Find" every
// picture folder the folder search finds, "&Hide" removes a folder from the
// list (never from the disk), "Rena&me" and in-place editing change a
// folder's display name. A folder opens to tell how many pictures it holds
// and where it is.
//
// The opening page sets the members below, shows the dialog modally and,
// after OK with IsModified(), takes m_folders back.
class CFolderManagerDlg : public QDialog
{
    Q_OBJECT

public:
    CFolderManagerDlg(IFolderChooser& chooser, const IFileSystemRoots& roots, IHelpViewer& help,
                      IMessageBox& messages, QWidget* parent = nullptr);
    ~CFolderManagerDlg() override;

    // Set before the dialog is shown.
    QString m_strTitle;       // window title; empty keeps "My Photo Folders"
    QString m_strBrowseTitle; // shown by the folder chooser
    QString m_strEmptyText;   // shown instead of a count for a folder without pictures
    QByteArray m_strMask = "*";
    quint32 m_nMinSize = 0; // size limits handed to the folder search
    quint32 m_nMaxSize = 0;
    int m_nBitmapId = 0; // the image strip of the tree
    CFolderList m_folders;

    // Adds a folder to the list and the tree under a display name that no
    // other folder bears. A folder already listed is refused unless `force`;
    // forced, it stays as it is and is selected. False when refused or when
    // the path does not fit a folder record.
    bool AddFolder(const QByteArray& path, bool force);
    // Raises the number at the end of a name by one ("Sunsets" -> "Sunsets1",
    // "Photos09" -> "Photos10"); a name of digits only, or an empty one, stays.
    static void MakeUniqueName(QByteArray& name);
    bool IsModified() const { return m_bModified; }
    int GetFolderCount() const { return m_folders.GetCount(); }
    // The image an item of the dialog's tree shows (the strip's index), -1
    // for an item of another tree.
    static int GetItemImage(const QTreeWidgetItem* item);

    void OnNew();
    void OnFind();
    void OnHide();
    void OnRename();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EnsureInitialized();
    void OnInitDialog();
    QTreeWidgetItem* MakeFolderItem(const QByteArray& path, const QByteArray& name, quint32 itemId);
    void AddInfoItem(QTreeWidgetItem* folder, const QString& label, int kind, int image);
    QTreeWidgetItem* FolderItemById(quint32 itemId) const;
    bool NameTaken(const QByteArray& name) const;
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    bool AcceptRename(const QModelIndex& index, QString& text);
    void SetImage(QTreeWidgetItem* item, int image);
    void ShowFolderCount();

    IFolderChooser& m_chooser;
    const IFileSystemRoots& m_roots;
    IHelpViewer& m_help;
    IMessageBox& m_messages;
    CImageStrip m_images;
    bool m_bInitialized = false;
    bool m_bModified = false;
    quint32 m_nNextItemId = 1;

    QTreeWidget* m_pTree;
    CLabelEditDelegate* m_pEditDelegate;
    QLineEdit* m_pFolderCount;
};

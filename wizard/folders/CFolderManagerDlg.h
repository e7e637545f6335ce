#pragma once

#include "wizard/folders/CFolderList.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class CFolderTree;
class IFileSystemRoots;
class IFolderChooser;
class IHelpViewer;
class IMessageBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// How the folder manager looks and what its folder search looks for.
struct CFolderManagerSetup
{
    QString title;       // window title; empty keeps "My Photo Folders"
    QString browseTitle; // shown by the folder chooser
    QString emptyText;   // shown instead of a count for a folder without pictures
    QByteArray mask = "*";
    quint32 minSize = 0; // size limits handed to the folder search
    quint32 maxSize = 0;
    int bitmapId = 0; // the image strip of the tree
};

// "My Photo Folders" / "My Background Folders": edits a copy of a page's
// folder list. "&New" adds a folder from the folder chooser, "&Find" every
// picture folder the folder search finds, "&Hide" removes a folder from the
// list (never from the disk), "Rena&me" and in-place editing change a
// folder's display name. A folder opens to tell how many pictures it holds
// and where it is.
//
// The opening page hands over how the dialog looks and searches and a copy
// of its list; DoModal gives the edited list back.
class CFolderManagerDlg : public QDialog
{
    Q_OBJECT

public:
    // Edits a copy of `folders`.
    CFolderManagerDlg(IFolderChooser& chooser, const IFileSystemRoots& roots, IHelpViewer& help,
                      IMessageBox& messages, const CFolderManagerSetup& setup = {},
                      const CFolderList& folders = {}, QWidget* parent = nullptr);
    ~CFolderManagerDlg() override;

    // Shows the dialog modally. The edited list after OK when anything
    // changed; nothing after Cancel, or after OK with nothing changed.
    std::optional<CFolderList> DoModal();

    const CFolderManagerSetup& GetSetup() const { return m_setup; }
    // The list as edited so far.
    const CFolderList& GetFolders() const { return m_folders; }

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
    int RecordIndexById(quint32 itemId) const;
    bool NameTaken(const QByteArray& name) const;
    void OnItemExpanded(QTreeWidgetItem* item);
    bool OnRenameFolder(QTreeWidgetItem* folder, QString& text);
    void ShowFolderCount();

    IFolderChooser& m_chooser;
    const IFileSystemRoots& m_roots;
    IHelpViewer& m_help;
    IMessageBox& m_messages;
    const CFolderManagerSetup m_setup;
    CFolderList m_folders;
    bool m_bInitialized = false;
    bool m_bModified = false;
    quint32 m_nNextItemId = 1;

    CFolderTree* m_pTree;
    QLineEdit* m_pFolderCount;
};

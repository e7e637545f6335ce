#pragma once

#include "wizard/folders/CFolderList.h"
#include "wizard/folders/CImageStrip.h"
#include "wizard/ui/CWizardPage.h"

#include <QByteArray>
#include <QString>

class CPictureTree;
class CPreviewPane;
class QPushButton;
class QTreeWidgetItem;

// What tells the photo folders and the background folders apart.
struct CFolderPageKind
{
    int nKeyString;           // string with the machine settings sub-key
    const char* pszMask;      // picture mask when the machine sets none
    const char* pszEmptyText; // label of a folder without pictures
    const char* pszListFile;  // the folder list file in the data folder
    int nImages;              // the tree's image strip
    const char* pszManagerTitle;
    const char* pszChooserPrompt;
    quint32 nMinSize; // size limits of the folder search, unless the machine sets them
    quint32 nMaxSize;
    int nPreviewPage; // the resource library's preview page
};

// The part the photo page and the pattern page share: a picture tree over a
// folder list file, the folder manager behind "&Add", hiding and renaming
// folders, and the preview of the resource library. The list goes back to
// its file when the wizard closes, and only when it changed.
class CFolderPage : public CWizardPage
{
    Q_OBJECT
public:
    CFolderPage(const CPageContext& context, const QString& caption, int nTemplate,
                const CPageTemplate& layout, const CFolderPageKind& kind);

    void OnDestroy() override;
    // The folder manager behind "&Add". True when it replaced the folder list.
    bool OnAdd();

protected:
    // The tree, the Add button and the preview with their numbers, sized in
    // dialog units; the page places them.
    void CreateFolderControls(QWidget* content, QSize treeDlu, QSize previewDlu);
    // Menu, mask and images of the tree, then the folder list read from its
    // file and shown.
    void InitFolderTree();
    void ShowPreviewPage();
    // Adds every listed folder to the (empty) tree, in list order.
    void AddListedFolders();
    // The folder manager replaced the list and the tree shows the new one.
    virtual void OnFoldersReplaced() {}

    CPreviewPane* m_browser = nullptr;
    CPictureTree* m_tree = nullptr;
    QPushButton* m_add = nullptr;
    CFolderList m_folders;
    CImageStrip m_images;
    QString m_strEmptyText;
    QByteArray m_strMask;

private:
    void OnHideRequest();
    bool OnRenameFolder(QTreeWidgetItem* folder, QString& text);
    QString SettingsKey() const;

    const CFolderPageKind& m_kind;
};

/*
 * Runs the page shared by both folder pages: the picture tree, Add button and preview are made
 * first, then InitFolderTree reads the mask and the folder list file and fills the tree from the
 * list. The tree and the list are kept in step: hiding removes a path, renaming rewrites a
 * record's name, and Add replaces the whole list with the folder manager's result. OnDestroy saves
 * the list, detaches the page from the tree and empties it.
 */
#include "wizard/ui/CFolderPage.h"

#include "common/RecordField.h"
#include "platform/dialogs/IMessageBox.h"
#include "platform/preview/CPreviewPane.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/ui/CWizardServices.h"

#include <QPushButton>

// m_kind is a reference, so the kind passed in must outlive the page.
CFolderPage::CFolderPage(const CPageContext& context, const QString& caption, int nTemplate,
                         const CPageTemplate& layout, const CFolderPageKind& kind)
    : CWizardPage(context, caption, nTemplate, layout),
      m_strEmptyText(QString::fromUtf8(kind.pszEmptyText)), m_kind(kind)
{}

QString CFolderPage::SettingsKey() const
{
    return LoadString(m_kind.nKeyString);
}

void CFolderPage::CreateFolderControls(QWidget* content, QSize treeDlu, QSize previewDlu)
{
    // Neither folder page has a description: the tree takes its room.
    if (QWidget* description = GetDlgItem(IDC_DESCRIPTION))
        description->hide();
    m_tree = AddControl<CPictureTree>(IDC_TREE, content);
    m_tree->setMinimumSize(Dlu(treeDlu.width(), treeDlu.height()));
    m_add = AddControl<QPushButton>(IDC_ADD, content, QStringLiteral("&Add"));
    // Giving Add the focus does not make it the default button, so pressing Enter while it has
    // focus does not press it.
    m_add->setAutoDefault(false);
    m_browser = AddControl<CPreviewPane>(IDC_PREVIEW, content, GetServices().previews);
    m_browser->setFixedSize(Dlu(previewDlu.width(), previewDlu.height()));
    // Focus given to the page passes to the tree.
    setFocusProxy(m_tree);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_tree, &CPictureTree::HideRequest, this, &CFolderPage::OnHideRequest);
    // The handler's result accepts or refuses the edit, and the handler may rewrite the text the
    // label keeps.
    m_tree->SetLabelEditHandler(
        [this](QTreeWidgetItem* folder, QString& text) { return OnRenameFolder(folder, text); });
}

void CFolderPage::InitFolderTree()
{
    // Read when the window is made: the machine settings need the sheet's
    // store, which the page has only from then on.
    m_strMask = GetServices()
                    .store
                    .ReadMachineString(SettingsKey(), QStringLiteral("Mask"),
                                       QString::fromUtf8(m_kind.pszMask))
                    .toUtf8();
    m_tree->SetMenuId(IDR_TREE_MENU);
    m_tree->SetMask(m_strMask, m_strEmptyText);
    m_images = CImageStrip(m_kind.nImages);
    m_tree->SetImageList(m_images);

    // Warnings about the data file's path are shown first; the list is loaded from the returned
    // path either way.
    const CSettingsStore::CDataFile file = GetServices().store.GetDataFilePath(
        QStringLiteral("LastRun"), QString::fromUtf8(m_kind.pszListFile));
    ShowEach(GetServices().messages, file.warnings);
    m_folders.Load(file.strPath);
    AddListedFolders();
}

void CFolderPage::ShowPreviewPage()
{
    m_browser->NavigateResourcePage(m_kind.nPreviewPage, GetServices().store.GetProgramFolder());
}

void CFolderPage::AddListedFolders()
{
    QList<QPair<QByteArray, QByteArray>> folders;
    folders.reserve(m_folders.GetCount());
    for (const FolderRecord& record : m_folders.GetEntries())
        folders.append(qMakePair(FieldText(record.path), FieldText(record.name)));
    m_tree->AddFolders(folders);
}

void CFolderPage::OnHideRequest()
{
    QByteArray path;
    // A selection without a folder path leaves the list unchanged.
    if (m_tree->GetFolderPath(m_tree->GetSelectedItem(), path))
        m_folders.RemovePath(path);
}

bool CFolderPage::OnRenameFolder(QTreeWidgetItem* folder, QString& text)
{
    QByteArray path;
    // The index is -1 when the item has no path or its path is not listed; then, as with an empty
    // name, the edit is refused.
    const int index = m_tree->GetFolderPath(folder, path) ? m_folders.FindPath(path) : -1;
    if (text.isEmpty() || index < 0)
        return false;
    const FolderRecord& record = m_folders.At(index);
    // The path and item are kept and only the name is replaced; a negative result refuses the
    // edit.
    if (m_folders.SetAt(index, FieldText(record.path), text.toUtf8(), record.item) < 0)
        return false;
    // The label shows what the record keeps: a long name is cut to the field.
    text = QString::fromUtf8(FieldText(m_folders.At(index).name));
    return true;
}

bool CFolderPage::OnAdd()
{
    const CWizardServices& services = GetServices();
    CFolderManagerSetup setup;
    setup.title = QString::fromUtf8(m_kind.pszManagerTitle);
    setup.browseTitle = QString::fromUtf8(m_kind.pszChooserPrompt);
    setup.bitmapId = m_kind.nImages;
    setup.emptyText = m_strEmptyText;
    setup.mask = m_strMask;
    const QString key = SettingsKey();
    // A negative limit from the machine settings would read as a huge one.
    setup.minSize =
        services.store.ReadMachineUnsigned(key, QStringLiteral("MinSize"), m_kind.nMinSize);
    setup.maxSize =
        services.store.ReadMachineUnsigned(key, QStringLiteral("MaxSize"), m_kind.nMaxSize);
    CFolderManagerDlg manager(services.folderChooser, services.fileRoots, services.help,
                              services.messages, setup, m_folders, this);

    const std::optional<CFolderList> edited = manager.DoModal();
    // Cancelling yields no list, and the tree and the list stay as they were.
    if (!edited)
        return false;
    // The tree is emptied before the list is replaced and refilled, since AddListedFolders expects
    // an empty tree; OnFoldersReplaced then runs with both in step.
    m_tree->DeleteAllFolders();
    m_folders.Assign(*edited);
    AddListedFolders();
    OnFoldersReplaced();
    return true;
}

void CFolderPage::OnDestroy()
{
    QString reason;
    // A failed save is reported with the file's path and the reason, and the teardown goes on
    // regardless.
    if (!m_folders.Save(&reason))
        GetServices().messages.Show(
            LoadString(IDS_MSG_SAVE_FAILED).arg(m_folders.GetFilePath(), reason));
    // Emptying the tree changes its selection; the page no longer follows it.
    disconnect(m_tree, nullptr, this, nullptr);
    // The tree may commit an open label edit as it goes; nobody is left to
    // answer it.
    m_tree->SetLabelEditHandler(nullptr);
    m_tree->DeleteAllFolders();
}

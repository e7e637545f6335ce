#include "wizard/ui/CFolderPage.h"

#include "platform/web/CWebBrowser2.h"
#include "wizard/app/CSettingsStore.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CWizardServices.h"

#include <QPushButton>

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
    m_add->setAutoDefault(false);
    m_browser = AddControl<CWebBrowser2>(IDC_PREVIEW, content);
    m_browser->setFixedSize(Dlu(previewDlu.width(), previewDlu.height()));
    // The preview only shows; the keyboard stays with the tree and the buttons.
    m_browser->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_tree);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_tree, &CPictureTree::hideRequest, this, &CFolderPage::OnHideRequest);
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

    m_folders.Load(GetServices().store.GetDataFilePath(QStringLiteral("LastRun"),
                                                       QString::fromUtf8(m_kind.pszListFile)));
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
    QByteArray path;
    QByteArray name;
    quint32 item = 0;
    m_folders.Reset();
    while (m_folders.Next()) {
        m_folders.GetCurrent(path, name, item);
        folders.append(qMakePair(path, name));
    }
    m_tree->AddFolders(folders);
}

void CFolderPage::OnHideRequest()
{
    QByteArray path;
    if (m_tree->GetFolderPath(m_tree->GetSelectedItem(), path))
        m_folders.RemovePath(path);
}

bool CFolderPage::OnRenameFolder(QTreeWidgetItem* folder, QString& text)
{
    QByteArray path;
    if (text.isEmpty() || !m_tree->GetFolderPath(folder, path) || !m_folders.SeekPath(path))
        return false;
    QByteArray listedPath;
    QByteArray name;
    quint32 item = 0;
    m_folders.GetCurrent(listedPath, name, item);
    if (m_folders.SetCurrent(listedPath, text.toUtf8(), item) < 0)
        return false;
    // The label shows what the record keeps: a long name is cut to the field.
    m_folders.GetCurrent(listedPath, name, item);
    text = QString::fromUtf8(name);
    return true;
}

bool CFolderPage::OnAdd()
{
    const CWizardServices& services = GetServices();
    CFolderManagerDlg manager(services.folderChooser, services.fileRoots, services.help,
                              services.messages, this);
    manager.m_strTitle = QString::fromUtf8(m_kind.pszManagerTitle);
    manager.m_strBrowseTitle = QString::fromUtf8(m_kind.pszChooserPrompt);
    manager.m_nBitmapId = m_kind.nImages;
    manager.m_strEmptyText = m_strEmptyText;
    manager.m_strMask = m_strMask;
    const QString key = SettingsKey();
    // A negative limit from the machine settings would read as a huge one.
    manager.m_nMinSize =
        services.store.ReadMachineUnsigned(key, QStringLiteral("MinSize"), m_kind.nMinSize);
    manager.m_nMaxSize =
        services.store.ReadMachineUnsigned(key, QStringLiteral("MaxSize"), m_kind.nMaxSize);
    manager.m_folders.Assign(m_folders);

    if (manager.exec() != QDialog::Accepted || !manager.IsModified())
        return false;
    m_tree->DeleteAllFolders();
    m_folders.Assign(manager.m_folders);
    AddListedFolders();
    OnFoldersReplaced();
    return true;
}

void CFolderPage::OnDestroy()
{
    m_folders.Save();
    // Emptying the tree changes its selection; the page no longer follows it.
    disconnect(m_tree, nullptr, this, nullptr);
    // The tree may commit an open label edit as it goes; nobody is left to
    // answer it.
    m_tree->SetLabelEditHandler(nullptr);
    m_tree->DeleteAllFolders();
}

/*
 * Builds the background pattern page on top of the shared folder page: a tree of background
 * folders beside a preview pane. Picking a picture file in the tree writes it to the photo
 * document at once and shows it as the preview's background. Each time the preview finishes
 * loading, the background is set again from the document's pattern. Back always leads to the
 * option page and Next to the selection page.
 */
#include "wizard/ui/CBackgroundPage.h"

#include "common/DataFileNames.h"
#include "common/FileUrl.h"
#include "platform/preview/CPreviewPane.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/folders/PictureMasks.h"
#include "wizard/resources/ResourceIds.h"

#include <QGridLayout>
#include <QPushButton>

namespace {
// These values fill CFolderPageKind's fields by position, so their order must follow the order of
// its members.
const CFolderPageKind kBackgroundFolders = {
    IDS_BKGNDS_KEY,
    kBackgroundMask,
    "No Backgrounds Found!",
    kBackgroundFoldersFile,
    IDB_PATTERN_IMAGES,
    "My Background Folders",
    "Pick a folder containing desktop backgrounds.",
    0,
    40000,
    102,
};
} // namespace

CBackgroundPage::CBackgroundPage(const CPageContext& context, const QString& caption)
    : CFolderPage(
          context, caption, IDD_BACKGROUND,
          {IDB_HEADER_SIDE, HeaderPlacement::Left, QStringLiteral("Pick a background pattern...")},
          kBackgroundFolders)
{}

void CBackgroundPage::CreateControls(QWidget* content)
{
    CreateFolderControls(content, QSize(101, 124), QSize(90, 81));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_tree, 0, 0);
    grid->addWidget(m_add, 1, 0, Qt::AlignLeft);
    grid->addWidget(m_browser, 0, 1, Qt::AlignTop);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    // Each change of selection goes straight to OnSelectionChanged, so the document's pattern
    // changes before Next is pressed.
    connect(m_tree, &CPictureTree::SelectedItemChanged, this, &CBackgroundPage::OnSelectionChanged);
    // Setting the background again after every load keeps the pattern visible in a preview page
    // that finished loading after the choice was made.
    connect(m_browser, &CPreviewPane::DocumentComplete, this, &CBackgroundPage::OnDocumentComplete);
}

bool CBackgroundPage::OnInitDialog()
{
    CFolderPage::OnInitDialog();
    // Patterns are local files: the preview has no reason to go online.
    m_browser->SetOffline(true);
    InitFolderTree();
    // The document's current pattern is selected when the tree holds it. Otherwise nothing is
    // selected, and the preview still takes its background from the document once its page loads.
    if (QTreeWidgetItem* item = m_tree->FindFile(GetPhotoDoc()->GetPattern()))
        m_tree->SelectItem(item);
    ShowPreviewPage();
    return true;
}

void CBackgroundPage::OnSelectionChanged()
{
    QByteArray path;
    // When the selection is not a file, or there is none, only the preview's background is
    // cleared. The document keeps the pattern it had.
    if (m_tree->GetSelectedFile(path)) {
        GetPhotoDoc()->SetPattern(path);
        m_browser->SetPreviewBackground(QString::fromUtf8(ToFileUrl(path)));
    } else {
        m_browser->SetPreviewBackground(QString());
    }
}

void CBackgroundPage::OnDocumentComplete(const QUrl&)
{
    m_browser->SetPreviewBackground(QString::fromUtf8(ToFileUrl(GetPhotoDoc()->GetPattern())));
}

int CBackgroundPage::OnWizardBack()
{
    return IDD_OPTION;
}

int CBackgroundPage::OnWizardNext()
{
    // With or without a pattern: the desktop then keeps its green.
    return IDD_SELECT;
}

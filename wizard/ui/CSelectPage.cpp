#include "wizard/ui/CSelectPage.h"

#include "common/DataFileNames.h"
#include "common/FileUrl.h"
#include "platform/preview/CPreviewPane.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const CFolderPageKind kPhotoFolders = {
    IDS_PHOTOS_KEY,
    "*.jpg;*.gif;*.png",
    "No Photos Found!",
    kPhotoFoldersFile,
    IDB_PHOTO_IMAGES,
    "My Photo Folders",
    "Pick a folder containing photos.",
    40000,
    0,
    101,
};
} // namespace

CSelectPage::CSelectPage(const CPageContext& context, const QString& caption)
    : CFolderPage(
          context, caption, IDD_SELECT,
          {IDB_HEADER_TOP, HeaderPlacement::Top, QStringLiteral("Select photos to display...")},
          kPhotoFolders)
{}

void CSelectPage::CreateControls(QWidget* content)
{
    CreateFolderControls(content, QSize(110, 92), QSize(120, 99));
    auto* label = new QLabel(QStringLiteral("Selected:"), content);
    auto* count = AddControl<QLineEdit>(IDC_SELECTED, content);
    count->setReadOnly(true);
    count->setFocusPolicy(Qt::NoFocus);
    count->setAlignment(Qt::AlignRight);
    count->setFixedWidth(Dlu(30, 12).width());
    label->setBuddy(count);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_tree, 0, 0, 1, 4);
    grid->addWidget(m_add, 1, 0);
    grid->addWidget(label, 1, 2);
    grid->addWidget(count, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_browser, 0, 4, 2, 1, Qt::AlignTop);
    grid->setRowStretch(0, 1);

    connect(m_tree, &CPictureTree::SelectedItemChanged, this, &CSelectPage::OnSelectionChanged);
    connect(m_tree, &CPictureTree::DoubleClick, this, &CSelectPage::OnToggle);
    connect(m_tree, &CPictureTree::SelectCommand, this, &CSelectPage::OnToggle);
}

bool CSelectPage::OnInitDialog()
{
    CFolderPage::OnInitDialog();
    InitFolderTree();
    MarkChosenPhotos();
    ShowPreviewPage();
    return true;
}

bool CSelectPage::DoDataExchange(bool bSaveAndValidate)
{
    // The count is the page's own: the field only shows it.
    if (!bSaveAndValidate) {
        if (auto* count = qobject_cast<QLineEdit*>(GetDlgItem(IDC_SELECTED)))
            count->setText(QString::number(m_nSelected));
    }
    return true;
}

void CSelectPage::MarkChosenPhotos()
{
    // One pass: a damaged settings file can hold a great many entries that
    // the tree does not show, and dropping them one at a time would move the
    // rest of the list for each of them.
    m_nSelected = GetPhotoDoc()->m_photos.Retain([this](const QByteArray& path) {
        QTreeWidgetItem* item = m_tree->FindFile(path);
        if (!item)
            return false;
        m_tree->SetItemData(item, ITEM_CHOSEN);
        m_tree->SetItemImage(item, CImageStrip::ImageChosen, CImageStrip::ImageChosen);
        return true;
    });
    UpdateData(false);
}

void CSelectPage::OnFoldersReplaced()
{
    MarkChosenPhotos();
    m_browser->Refresh();
}

void CSelectPage::OnSelectionChanged()
{
    QByteArray path;
    if (m_tree->GetSelectedFile(path))
        m_browser->SetPreviewImage(QString::fromUtf8(ToFileUrl(path)));
    else
        m_browser->SetPreviewImage(QString());
}

void CSelectPage::OnToggle()
{
    QByteArray path;
    QTreeWidgetItem* item = m_tree->GetSelectedItem();
    if (item && m_tree->GetSelectedFile(path)) {
        CPhotoList& photos = GetPhotoDoc()->m_photos;
        const quint32 data = m_tree->GetItemData(item);
        if (data == ITEM_PICTURE) {
            qint32 height = 0;
            qint32 width = 0;
            // Left at 0 x 0 when the preview has no picture to measure.
            m_browser->GetPreviewImageSize(height, width);
            // A path the list cannot hold stays unchosen, so the count and
            // the marks never claim a photo the slide show will not have.
            if (photos.Add(path, height, width) >= 0) {
                m_tree->SetItemData(item, ITEM_CHOSEN);
                m_tree->SetItemImage(item, CImageStrip::ImageChosen, CImageStrip::ImageChosen);
                ++m_nSelected;
            }
        } else if (data == ITEM_CHOSEN) {
            photos.Remove(path);
            m_tree->SetItemData(item, ITEM_PICTURE);
            m_tree->SetItemImage(item, CImageStrip::ImagePicture,
                                 CImageStrip::ImagePictureSelected);
            --m_nSelected;
        }
    }
    UpdateData(false);
}

int CSelectPage::OnWizardNext()
{
    return m_nSelected > 0 ? 0 : IDD_RESELECT;
}

/*
 * Answers column-0 roles from its own members. The label is the name bytes decoded as UTF-8, the
 * icon is looked up in the tree's strip cache at each request, and item data, file name and image
 * numbers come straight from the members. Writes to item data or an image number update the member
 * and announce one change. Writes to the label, icon or file name are dropped. Other columns and
 * roles fall through to QTreeWidgetItem's own storage.
 */
#include "wizard/folders/CPictureItem.h"

#include "wizard/folders/CFolderTree.h"
#include "wizard/folders/CImageStrip.h"
#include "wizard/folders/CPictureTree.h"

namespace {
constexpr int DataRole = CFolderTree::DataRole;
constexpr int FileNameRole = CFolderTree::FileNameRole;
constexpr int ImageRole = CFolderTree::ImageRole;
constexpr int SelectedImageRole = CFolderTree::SelectedImageRole;
} // namespace

CPictureItem::CPictureItem(const QByteArray& name, quint32 data, int image, int selectedImage,
                           const CImageStrip& images)
    : QTreeWidgetItem(kType), m_name(name), m_nData(data), m_nImage(image),
      m_nSelectedImage(selectedImage), m_images(images)
{
    // Not editable, so a picture's label cannot be edited in place.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QVariant CPictureItem::data(int column, int role) const
{
    if (column != 0)
        return QTreeWidgetItem::data(column, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A name that is not valid UTF-8 shows replacement characters here, while FileNameRole
        // still returns the original bytes.
        return QString::fromUtf8(m_name);
    case Qt::DecorationRole:
        // Computed on each request; the strip's cache keeps this from building a new icon every
        // time.
        return m_images.Icon(m_nImage, m_nSelectedImage);
    case DataRole:
        return m_nData;
    case FileNameRole:
        // The placeholder's label is not a file, whatever it reads.
        return m_nData == ITEM_PLACEHOLDER ? QByteArray() : m_name;
    case ImageRole:
        return m_nImage;
    case SelectedImageRole:
        return m_nSelectedImage;
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void CPictureItem::setData(int column, int role, const QVariant& value)
{
    if (column != 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    switch (role) {
    case DataRole:
        m_nData = value.toUInt();
        break;
    case ImageRole:
        m_nImage = value.toInt();
        break;
    case SelectedImageRole:
        m_nSelectedImage = value.toInt();
        break;
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::DecorationRole:
    case FileNameRole:
        // What the item shows follows from its file and its images.
        return;
    default:
        // The base class keeps these values and returns here, before the announcement below.
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    // Reached only after item data or one of the image numbers changed.
    emitDataChanged();
}

void CPictureItem::SetImages(int image, int selectedImage)
{
    m_nImage = image;
    m_nSelectedImage = selectedImage;
    // Both numbers change before a single announcement, so the view never draws a mix of old and
    // new.
    emitDataChanged();
}

#pragma once

#include <QByteArray>
#include <QTreeWidgetItem>

class CImageStrip;

// An item below a folder of the picture tree: a picture or the placeholder.
// It answers the view from its own members instead of a table of values, so
// a folder of thousands of pictures is filled without building, for each
// item, a label, an icon and four stored values the view may never ask for.
class CPictureItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    // The roles the picture tree keeps its item values under.
    enum Role
    {
        DataRole = Qt::UserRole, // item data (ITEM_PICTURE, ITEM_CHOSEN, ITEM_PLACEHOLDER)
        PathRole,                // folder path bytes of a top-level item
        FileNameRole,            // file name bytes of a picture
        ImageRole,
        SelectedImageRole
    };

    // `name` is the file name, or the label for the placeholder; `images`
    // outlives the item (it belongs to the tree).
    CPictureItem(const QByteArray& name, quint32 data, int image, int selectedImage,
                 const CImageStrip& images);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    quint32 GetItemData() const { return m_nData; }
    QByteArray GetFileName() const { return m_name; }
    void SetImages(int image, int selectedImage);

private:
    QByteArray m_name;
    quint32 m_nData;
    int m_nImage;
    int m_nSelectedImage;
    const CImageStrip& m_images;
};

#pragma once

#include <QByteArray>
#include <QTreeWidgetItem>

class CImageStrip;

// An item below a folder of the picture tree: a picture or the placeholder,
// answering the roles of CFolderTree (its item data is ITEM_PICTURE,
// ITEM_CHOSEN or ITEM_PLACEHOLDER). It answers the view from its own members instead of a table of
// values, so a folder of thousands of pictures is filled without building, for each item, a label,
// an icon and four stored values the view may never ask for.
class CPictureItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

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

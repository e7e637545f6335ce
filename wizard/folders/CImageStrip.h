#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPixmap>

// The eight 16 x 16 item images of a folder tree, cut from one 128 x 16
// numbered picture (159 for photos, 161 for backgrounds) in which magenta
// marks the transparent parts. A missing picture gives a strip whose icons
// are all null, so the trees still work, just without images.
class CImageStrip
{
public:
    static constexpr int kImageSize = 16;
    static constexpr int kImageCount = 8;

    // What each image of a strip shows.
    enum Image
    {
        ImageFolder = 0,
        ImageOpenFolder = 1,
        ImagePicture = 2,
        ImagePictureSelected = 3,
        ImageChosen = 4,
        ImageCross = 5,        // an empty folder: nothing to show
        ImagePictureCount = 6, // the folder manager's "Images:" line
        ImageLocation = 7      // the folder manager's "Location:" line
    };

    CImageStrip() = default;
    explicit CImageStrip(int bitmapId);

    bool IsNull() const { return m_images.isEmpty(); }
    // Image `index` at the given screen ratio (1 or 2); null when out of range.
    QPixmap Image(int index, int devicePixelRatio = 1) const;
    // The icon of an item that shows `image`, and `selectedImage` while the
    // item is selected.
    QIcon Icon(int image, int selectedImage) const;

private:
    // m_images[r][i]: image i rendered for screen ratio r + 1.
    QList<QList<QPixmap>> m_images;
    // A folder of thousands of pictures shares one icon instead of building
    // one per item.
    mutable QHash<QPair<int, int>, QIcon> m_icons;
};

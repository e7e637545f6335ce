/*
 * Loads a numbered bitmap and renders it twice, at screen ratio 1 and ratio 2. Each rendering has
 * its opaque magenta made transparent and is cut into eight square images. Icon joins the normal
 * and selected image of every ratio into one QIcon and caches it by the pair of image numbers.
 */
#include "wizard/folders/CImageStrip.h"

#include "common/CBitmapResource.h"

#include <QImage>

namespace {
constexpr int kRatios = 2; // crisp on ordinary and on doubled screens

// Converting to ARGB32 first makes every pixel a 32-bit QRgb. Only fully opaque, exactly magenta
// pixels become transparent; near-magenta or partly transparent pixels stay as they are.
QImage WithoutMagenta(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}
} // namespace

CImageStrip::CImageStrip(int bitmapId)
{
    const CBitmapResource bitmap(bitmapId);
    if (bitmap.IsNull())
        return;
    // 128 x 16 logical pixels, which Render scales by the ratio.
    const QSize stripSize(kImageSize * kImageCount, kImageSize);
    for (int ratio = 1; ratio <= kRatios; ++ratio) {
        const QPixmap rendered = bitmap.Render(stripSize, ratio);
        // A failed rendering ends construction but keeps any ratios already cut, so a failure at
        // ratio 2 leaves a strip with ratio-1 images only.
        if (rendered.isNull())
            return;
        const QImage strip = WithoutMagenta(rendered.toImage());
        // At ratio 2 each image is 32 device pixels wide, so image 3 is copied from x = 96.
        const int side = kImageSize * ratio;
        QList<QPixmap> images;
        for (int i = 0; i < kImageCount; ++i) {
            QPixmap image = QPixmap::fromImage(strip.copy(i * side, 0, side, side));
            image.setDevicePixelRatio(ratio);
            images.append(image);
        }
        m_images.append(images);
    }
}

QPixmap CImageStrip::Image(int index, int devicePixelRatio) const
{
    const int r = devicePixelRatio - 1;
    // A ratio that was never rendered returns a null pixmap rather than falling back to another
    // ratio.
    if (r < 0 || r >= m_images.size() || index < 0 || index >= m_images[r].size())
        return QPixmap();
    return m_images[r][index];
}

QIcon CImageStrip::Icon(int image, int selectedImage) const
{
    const QPair<int, int> key(image, selectedImage);
    const auto cached = m_icons.constFind(key);
    if (cached != m_icons.constEnd())
        return *cached;
    QIcon icon;
    // Each ratio adds its own pixmap to the icon, so QIcon can pick the one that suits the screen.
    for (const QList<QPixmap>& images : m_images) {
        if (image >= 0 && image < images.size())
            icon.addPixmap(images[image], QIcon::Normal);
        if (selectedImage >= 0 && selectedImage < images.size())
            icon.addPixmap(images[selectedImage], QIcon::Selected);
    }
    m_icons.insert(key, icon);
    return icon;
}

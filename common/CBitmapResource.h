#pragma once

#include <QPixmap>
#include <QSize>

#include <memory>

class QSvgRenderer;

// A numbered picture of a program's resources (":/bitmaps/<number>.svg" or
// ".png"). Drawings keep their nominal size for layout and are rendered
// afresh at the size asked for, so they stay crisp on any screen scale.
class CBitmapResource
{
public:
    CBitmapResource() = default;
    explicit CBitmapResource(int number);
    ~CBitmapResource();
    CBitmapResource(CBitmapResource&&) noexcept;
    CBitmapResource& operator=(CBitmapResource&&) noexcept;

    bool IsNull() const { return m_size.isEmpty(); }
    // Nominal size in logical pixels.
    QSize Size() const { return m_size; }
    // The picture stretched to `size` logical pixels for a screen of the given ratio.
    QPixmap Render(const QSize& size, qreal devicePixelRatio) const;

private:
    std::unique_ptr<QSvgRenderer> m_svg;
    QPixmap m_pixmap;
    QSize m_size;
};

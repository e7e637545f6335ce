/*
 * Loads a numbered picture from the program's resources, preferring an SVG drawing over a PNG, and
 * records its nominal size; Render later draws either kind at any requested size and screen ratio.
 */
#include "common/CBitmapResource.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

CBitmapResource::CBitmapResource(int number)
{
    const QString base = QStringLiteral(":/bitmaps/%1").arg(number);
    if (QFile::exists(base + QStringLiteral(".svg"))) {
        m_svg = std::make_unique<QSvgRenderer>(base + QStringLiteral(".svg"));
        // An SVG file that exists but does not parse is dropped, and the PNG is not tried then, so
        // the size stays empty and IsNull reports true.
        if (m_svg->isValid())
            m_size = m_svg->defaultSize();
        else
            m_svg.reset();
    } else if (m_pixmap.load(base + QStringLiteral(".png"))) {
        m_size = m_pixmap.deviceIndependentSize().toSize();
    }
}

CBitmapResource::~CBitmapResource() = default;
CBitmapResource::CBitmapResource(CBitmapResource&&) noexcept = default;
CBitmapResource& CBitmapResource::operator=(CBitmapResource&&) noexcept = default;

QPixmap CBitmapResource::Render(const QSize& size, qreal devicePixelRatio) const
{
    if (IsNull() || size.isEmpty())
        return QPixmap();
    // Logical size times the ratio gives physical pixels: 100x50 at ratio 1.5 gives 150x75.
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
    QPixmap result;
    if (m_svg) {
        result = QPixmap(device);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        m_svg->render(&painter);
    } else {
        result = m_pixmap.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

/*
 * Shows a numbered picture scaled into the widget: FitBitmap picks the source and computes the
 * fitted size, paintEvent renders at that size, and resizeEvent recomputes it once a fit was asked
 * for.
 */
#include "common/CScaledBitmap.h"

#include <QPainter>

CScaledBitmap::CScaledBitmap(int templateBitmap, QWidget* parent)
    : QWidget(parent), m_nBitmap(templateBitmap), m_source(templateBitmap)
{}

QSize CScaledBitmap::FitSize(const QSize& client, const QSize& bitmap)
{
    if (bitmap.isEmpty() || client.isEmpty())
        return QSize();
    const double sx = double(client.width()) / bitmap.width();
    const double sy = double(client.height()) / bitmap.height();
    // The smaller ratio binds: client 200x100 with bitmap 400x100 gives sx 0.5 and sy 1, so the
    // result is 200x50.
    if (sx < sy)
        return QSize(client.width(), int(bitmap.height() * sx));
    return QSize(int(bitmap.width() * sy), client.height());
}

bool CScaledBitmap::FitBitmap(int number)
{
    // Zero or the current number keeps the loaded source and only refits it.
    if (number != 0 && number != m_nBitmap) {
        m_source = CBitmapResource(number);
        m_nBitmap = number;
    }
    m_bFitted = true;
    m_scaled = FitSize(size(), m_source.Size());
    update();
    return !m_source.IsNull();
}

void CScaledBitmap::paintEvent(QPaintEvent*)
{
    // Empty until FitBitmap has run with a loadable bitmap and a non-empty control, so nothing is
    // drawn before that.
    if (m_scaled.isEmpty())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), m_source.Render(m_scaled, devicePixelRatioF()));
}

void CScaledBitmap::resizeEvent(QResizeEvent*)
{
    // Layouts settle after the page is initialised; keep the fit true to the final size.
    if (m_bFitted)
        m_scaled = FitSize(size(), m_source.Size());
}

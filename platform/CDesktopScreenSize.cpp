#include "platform/CDesktopScreenSize.h"

#include <QGuiApplication>
#include <QScreen>

QSize CDesktopScreenSize::GetScreenSize() const
{
    // A screen's logical top left is its device top left; only its size is
    // scaled, each monitor by its own ratio.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= QRect(screen->geometry().topLeft(),
                         screen->geometry().size() * screen->devicePixelRatio());
    return desktop.isValid() ? QSize(desktop.right() + 1, desktop.bottom() + 1) : QSize();
}

QRect CDesktopScreenSize::GetWorkArea() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

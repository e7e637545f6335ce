#include "platform/screen/CDesktopScreenSize.h"

#include <QGuiApplication>
#include <QScreen>

QSize CDesktopScreenSize::GetScreenSize() const
{
    QRect desktop;
    for (const QRect& monitor : GetMonitors())
        desktop |= monitor;
    return desktop.isValid() ? QSize(desktop.right() + 1, desktop.bottom() + 1) : QSize();
}

QVector<QRect> CDesktopScreenSize::GetMonitors() const
{
    // A screen's logical top left is its device top left; only its size is
    // scaled, each monitor by its own ratio.
    QVector<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append(QRect(screen->geometry().topLeft(),
                              screen->geometry().size() * screen->devicePixelRatio()));
    return monitors;
}

QRect CDesktopScreenSize::GetWorkArea() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

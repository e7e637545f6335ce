/*
 * Measures a screen in device pixels, falling back to the primary screen.
 */
#include "platform/IScreenSize.h"

#include <QGuiApplication>
#include <QScreen>

QSize GetScreenPixels(const IScreenSize* screen)
{
    if (screen)
        return screen->GetScreenSize();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Example: 1280x800 logical at ratio 2 gives 2560x1600; with no primary screen the size is
    // empty.
    return primary ? primary->geometry().size() * primary->devicePixelRatio() : QSize();
}

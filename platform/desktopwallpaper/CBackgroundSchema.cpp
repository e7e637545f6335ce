/*
 * Describes the background settings of each supported GSettings desktop: the schema id, its
 * picture keys, whether pictures are URIs and, for MATE, its option for colour alone.
 */
#include "platform/desktopwallpaper/CBackgroundSchema.h"

CBackgroundSchema CBackgroundSchema::Gnome()
{
    // picture-uri-dark came with GNOME 42; an older schema lacks it.
    return {EDesktopProgram::Gnome,
            QStringLiteral("org.gnome.desktop.background"),
            {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")},
            true};
}

CBackgroundSchema CBackgroundSchema::Mate()
{
    // MATE stores a plain path and uses wallpaper where the others use none.
    return {EDesktopProgram::Mate,
            QStringLiteral("org.mate.background"),
            {QStringLiteral("picture-filename")},
            false,
            QStringLiteral("wallpaper")};
}

CBackgroundSchema CBackgroundSchema::Cinnamon()
{
    return {EDesktopProgram::Cinnamon,
            QStringLiteral("org.cinnamon.desktop.background"),
            {QStringLiteral("picture-uri")},
            true};
}

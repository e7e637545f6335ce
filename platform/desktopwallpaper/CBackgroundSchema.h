#pragma once

#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QString>
#include <QStringList>

// Where a GSettings desktop keeps its background: the schema and the keys of
// the picture. The colour keys (primary-color, color-shading-type) and
// picture-options are the same in all of them.
struct CBackgroundSchema
{
    EDesktopProgram program = EDesktopProgram::None;
    QString schemaId;
    QStringList pictureKeys;   // each holds the picture; optional keys may be missing
    bool bPictureAsUri = true; // a file URI, or else a plain path
    // picture-options for the colour alone: MATE has no "none", and shows
    // the colour when the picture is empty.
    QString noPictureOption = QStringLiteral("none");

    static CBackgroundSchema Gnome();
    static CBackgroundSchema Mate();
    static CBackgroundSchema Cinnamon();
};

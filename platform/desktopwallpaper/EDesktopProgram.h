#pragma once

#include <QString>

// The program that draws the desktop's wallpaper and icons, where one does.
// None: nobody else draws the desktop, and the desktop host is all of it.
enum class EDesktopProgram
{
    None,
    Unknown, // a desktop window of a program we have no wallpaper setting for
    Xfce,
    Gnome,
    Mate,
    Cinnamon,
    Pcmanfm,
    PcmanfmQt,
    Plasma
};

// The name the state file and the journal use for `program`, "xfce".
QString DesktopProgramName(EDesktopProgram program);
// The program named so by DesktopProgramName; None for a name it never gives.
EDesktopProgram DesktopProgramFromName(const QString& name);

/*
 * Maps the names a desktop program goes by onto EDesktopProgram: the state file's names, X11
 * WM_CLASS strings and XDG_CURRENT_DESKTOP entries. kNames is the one table that both
 * DesktopProgramName and DesktopProgramFromName walk, so each listed name reads back as the
 * program it came from. The window and session lookups are separate chains of comparisons on
 * lower-cased text.
 */
#include "platform/desktopwallpaper/DesktopPrograms.h"

#include <QStringList>

namespace {
struct CProgramName
{
    EDesktopProgram program;
    const char* name;
};

// Every enumerator but None appears here once. None has no entry, so it is written as "none", and
// "none" reads back as None because no entry matches it.
constexpr CProgramName kNames[] = {
    {EDesktopProgram::Unknown, "unknown"},      {EDesktopProgram::Xfce, "xfce"},
    {EDesktopProgram::Gnome, "gnome"},          {EDesktopProgram::Mate, "mate"},
    {EDesktopProgram::Cinnamon, "cinnamon"},    {EDesktopProgram::Pcmanfm, "pcmanfm"},
    {EDesktopProgram::PcmanfmQt, "pcmanfm-qt"}, {EDesktopProgram::Plasma, "plasma"},
};

// WM_CLASS, either part, lower case, to the program; "gjs" is the GNOME
// desktop-icons extension's process, "ding" its window's own name.
EDesktopProgram ProgramOfClass(const QString& wmClass)
{
    // Compared in lower case, so "Xfdesktop" and "xfdesktop" both give Xfce.
    const QString name = wmClass.toLower();
    if (name == QLatin1String("xfdesktop"))
        return EDesktopProgram::Xfce;
    if (name == QLatin1String("caja"))
        return EDesktopProgram::Mate;
    if (name == QLatin1String("nemo-desktop"))
        return EDesktopProgram::Cinnamon;
    if (name == QLatin1String("pcmanfm"))
        return EDesktopProgram::Pcmanfm;
    if (name == QLatin1String("pcmanfm-qt"))
        return EDesktopProgram::PcmanfmQt;
    if (name == QLatin1String("plasmashell"))
        return EDesktopProgram::Plasma;
    // The last test matches by prefix, so any name that begins with "com.rastersoft.ding" counts
    // as the GNOME desktop, whatever follows it.
    if (name == QLatin1String("gjs") || name == QLatin1String("ding") ||
        name.startsWith(QLatin1String("com.rastersoft.ding")))
        return EDesktopProgram::Gnome;
    return EDesktopProgram::Unknown;
}
} // namespace

QString DesktopProgramName(EDesktopProgram program)
{
    for (const CProgramName& entry : kNames)
        if (entry.program == program)
            return QLatin1String(entry.name);
    return QStringLiteral("none");
}

EDesktopProgram DesktopProgramFromName(const QString& name)
{
    for (const CProgramName& entry : kNames)
        if (name == QLatin1String(entry.name))
            return entry.program;
    return EDesktopProgram::None;
}

EDesktopProgram ProgramOfDesktopWindows(const QList<CDesktopWindow>& windows, qint64 ownPid)
{
    // Stays None until a desktop window that is not our own is seen. From then on it is at least
    // Unknown, so a screen whose only desktop windows are unrecognised reports Unknown, not None.
    EDesktopProgram found = EDesktopProgram::None;
    for (const CDesktopWindow& window : windows) {
        // An ownPid of 0 turns the pid test off. A window of class "DeskHost" is skipped whatever
        // its pid.
        if ((ownPid != 0 && window.pid == ownPid) ||
            window.className.compare(QLatin1String("DeskHost"), Qt::CaseInsensitive) == 0)
            continue;
        // The instance part is tried first and the class only when the instance is unrecognised.
        // For example, instance "desktop_window" with class "Xfdesktop" still gives Xfce.
        EDesktopProgram program = ProgramOfClass(window.instance);
        if (program == EDesktopProgram::Unknown)
            program = ProgramOfClass(window.className);
        // A known program wins over a stray desktop window of another one:
        // the known one has a wallpaper setting we can use.
        if (program != EDesktopProgram::Unknown)
            return program;
        found = EDesktopProgram::Unknown;
    }
    return found;
}

EDesktopProgram ProgramOfDesktopName(const QString& currentDesktop)
{
    // Empty pieces are dropped, and the entries are checked in order, with the first recognised
    // one winning. "ubuntu:GNOME" becomes "ubuntu", which matches nothing, then "gnome", which
    // gives Gnome.
    const QStringList names = currentDesktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name == QLatin1String("xfce"))
            return EDesktopProgram::Xfce;
        if (name == QLatin1String("kde"))
            return EDesktopProgram::Plasma;
        if (name == QLatin1String("gnome"))
            return EDesktopProgram::Gnome;
        if (name == QLatin1String("mate"))
            return EDesktopProgram::Mate;
        if (name == QLatin1String("x-cinnamon") || name == QLatin1String("cinnamon"))
            return EDesktopProgram::Cinnamon;
        // LXQt sessions map to PcmanfmQt and LXDE sessions to Pcmanfm.
        if (name == QLatin1String("lxqt"))
            return EDesktopProgram::PcmanfmQt;
        if (name == QLatin1String("lxde"))
            return EDesktopProgram::Pcmanfm;
    }
    // An empty or wholly unrecognised name gives None, not Unknown.
    return EDesktopProgram::None;
}

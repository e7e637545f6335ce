#pragma once

#include <QByteArray>
#include <QString>

// Freedesktop desktop entries that start a program: the text of one, and
// writing it so that a half-written entry never shows in a menu. An entry is
// made only when GLib's launcher, which every GTK menu uses, can start the
// program from it; otherwise the text is empty and the reason says why.
class CDesktopEntry
{
public:
    // An application entry starting `program` with no arguments; empty, with
    // the reason in `error`, when ExecValue refuses the path or a text holds
    // a control character an entry cannot carry.
    static QByteArray ApplicationEntry(const QString& program, const QString& name,
                                       const QString& comment, const QString& icon,
                                       QString* error = nullptr);

    // The Exec value starting `program` with no arguments: the path quoted by
    // the Exec rules, then escaped as a string value. Empty, with the reason,
    // for a path with a per cent sign (GLib looks for the program before it
    // turns "%%" into '%', so it never finds it) or with a control character
    // other than tab, line feed and carriage return.
    static QString ExecValue(const QString& program, QString* error = nullptr);

    // `text` escaped as a string value of the key file (backslash, line
    // feed, tab and carriage return), the outer of an Exec line's two levels.
    static QString StringValue(const QString& text);

    // Writes `content` to `path` through a temporary file, with the run bit
    // for the user when `executable` (desktops start only such launchers).
    // Empty content is an entry that could not be made, and is not written.
    static bool Write(const QString& path, const QByteArray& content, bool executable,
                      QString* error = nullptr);
};

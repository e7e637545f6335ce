#pragma once

#include <QByteArray>
#include <QString>

// Freedesktop desktop entries that start a program: the text of one, and
// writing it so that a half-written entry never shows in a menu.
class CDesktopEntry
{
public:
    // An application entry starting `program` with no arguments. Empty when
    // the program's path has a control character, which an Exec line cannot
    // hold.
    static QByteArray ApplicationEntry(const QString& program, const QString& name,
                                       const QString& comment, const QString& icon);

    // `argument` as one quoted argument of an Exec line, escaped for the
    // quoting rules and then for the string value rules.
    static QString QuoteExecArgument(const QString& argument);

    // Writes `content` to `path` through a temporary file, with the run bit
    // for the user when `executable` (desktops start only such launchers).
    static bool Write(const QString& path, const QByteArray& content, bool executable);

    // False when `text` holds a control character.
    static bool IsPrintable(const QString& text);
};

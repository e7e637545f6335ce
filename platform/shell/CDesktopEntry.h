#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Freedesktop desktop entries that start a program: the text of one, and
// writing it so that a half-written entry never shows in a menu. An entry is
// made only when GLib's launcher, which every GTK menu uses, can start the
// program from it; otherwise the text is empty and the reason says why.
class CDesktopEntry
{
public:
    // One of the entry's desktop actions, which menus and docks offer on the
    // launcher: `program` run with `options`, plain words such as "--on".
    struct SAction
    {
        QString id;
        QString name;
        QString program;
        QStringList options;
    };

    // An application entry starting `program` with no arguments, offering
    // `actions`; empty, with the reason in `error`, when ExecValue refuses a
    // path or a text holds a control character an entry cannot carry.
    static QByteArray ApplicationEntry(const QString& program, const QString& name,
                                       const QString& comment, const QString& icon,
                                       QString* error = nullptr,
                                       const QList<SAction>& actions = {});

    // The Exec value starting `program` with `options`: the path quoted by
    // the Exec rules, then escaped as a string value. Empty, with the reason,
    // for a path with a per cent sign (GLib looks for the program before it
    // turns "%%" into '%', so it never finds it), with a control character
    // other than tab, line feed and carriage return, or for an option that is
    // not a plain word.
    static QString ExecValue(const QString& program, QString* error = nullptr,
                             const QStringList& options = {});

    // `text` escaped as a string value of the key file (backslash, line
    // feed, tab and carriage return), the outer of an Exec line's two levels.
    static QString StringValue(const QString& text);

    // Writes `content` to `path` through a temporary file, with the run bit
    // for the user when `executable` (desktops start only such launchers).
    // Empty content is an entry that could not be made, and is not written.
    static bool Write(const QString& path, const QByteArray& content, bool executable,
                      QString* error = nullptr);
};

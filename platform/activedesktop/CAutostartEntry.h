#pragma once

#include <QByteArray>
#include <QString>

// The desktop entry that starts the desktop host when the user logs in.
class CAutostartEntry
{
public:
    // Writes the entry for `program` at `path` unless it is there already
    // with that content. False, with the reason, when it could not be
    // written, or when a desktop could not start the program from its path.
    static bool Write(const QString& path, const QString& program, QString* error = nullptr);

    // The entry's text; empty, with the reason, for a path that
    // CDesktopEntry::ExecValue refuses.
    static QByteArray Content(const QString& program, QString* error = nullptr);

    // The host program the entry at `path` starts (its TryExec); empty
    // when there is no entry or it names none.
    static QString Program(const QString& path);

    // "$XDG_CONFIG_HOME/autostart/DeskHost.desktop".
    static QString DefaultPath();
};

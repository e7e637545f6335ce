#pragma once

#include <QByteArray>
#include <QString>

// The desktop entry that starts the desktop host when the user logs in.
class CAutostartEntry
{
public:
    // Writes the entry for `program` at `path` unless it is there already
    // with that content. False when it could not be written, or when the
    // program's path cannot be expressed in an entry.
    static bool Write(const QString& path, const QString& program);

    // The entry's text, empty when the program's path has a control
    // character, which an Exec line cannot hold.
    static QByteArray Content(const QString& program);

    // "$XDG_CONFIG_HOME/autostart/DeskHost.desktop".
    static QString DefaultPath();
};

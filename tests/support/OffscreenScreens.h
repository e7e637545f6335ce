#pragma once

#include <QByteArray>
#include <QString>

// Makes the offscreen platform show `screens` (its configuration's screen
// list, JSON) from a file `configFile`; call before the application object.
// False when the file cannot be written.
bool UseOffscreenScreens(const QString& configFile, const QByteArray& screens);

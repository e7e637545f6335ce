#pragma once

#include <QObject>

// The GSettings backgrounds of GNOME, MATE and Cinnamon through GLib's key
// file backend in this test's own config folder, read back with gsettings.
class TestGSettingsWallpaper : public QObject
{
    Q_OBJECT
private slots:
    void apply_data();
    void apply();
    void writeResetsWhatWasNeverSet();
    void missingSchemaIsRefused();
};

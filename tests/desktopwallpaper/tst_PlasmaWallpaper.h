#pragma once

#include <QObject>

// Plasma's wallpaper through its scripting interface, played by a fake shell
// on this test's private session bus that runs the scripts it is sent.
class TestPlasmaWallpaper : public QObject
{
    Q_OBJECT
private slots:
    void applySetsEveryDesktop_data();
    void applySetsEveryDesktop();
    void writePutsBackEachDesktop();
    void noShellIsAFailure();
};

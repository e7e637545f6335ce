#pragma once

#include <QObject>

// Which desktop page an update writes, and what the user's own wallpaper
// page leads to, before anything is written.
class TestTargetChoice : public QObject
{
    Q_OBJECT

private slots:
    void chooseTarget_data();
    void chooseTarget();
    void inspectWallpaper_data();
    void inspectWallpaper();
};

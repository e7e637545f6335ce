#pragma once

#include <QObject>

// XFCE's backdrop through a real xfconfd on this test's private session bus,
// read back with xfconf-query.
class TestXfconfWallpaper : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void applySetsEveryBackdrop_data();
    void applySetsEveryBackdrop();
    void newChannelUsesTheMonitors();
    void writePutsBackWhatReadGave();
};

#pragma once

#include <QObject>

// Which program draws the desktop: the decision on plain window lists and
// desktop names, and once on a real X display with xfdesktop.
class TestDesktopProgram : public QObject
{
    Q_OBJECT
private slots:
    void desktopWindows_data();
    void desktopWindows();
    void desktopNames_data();
    void desktopNames();
    void namesRoundTrip();
    void xfdesktopOnXvfb();
};

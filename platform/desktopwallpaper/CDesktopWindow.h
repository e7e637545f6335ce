#pragma once

#include <QString>

// One desktop-type window as the window system lists it: enough to tell whose
// it is.
struct CDesktopWindow
{
    qint64 pid = 0;    // _NET_WM_PID; 0 when the window does not say
    QString instance;  // WM_CLASS, first part
    QString className; // WM_CLASS, second part
};

#pragma once

#include <QObject>

// Making the desktop page the wallpaper, and what Finish does with it.
class TestDesktopUpdate : public QObject
{
    Q_OBJECT
private slots:
    void applyDesktopPage_data();
    void applyDesktopPage();
    void finish_data();
    void finish();
    void finishOverStateFile();
    void stateFileUnwritable();
};

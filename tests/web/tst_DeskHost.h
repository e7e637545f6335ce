#pragma once

#include <QObject>

class QWebEngineProfile;

// The desktop host following the Active Desktop state, and its menu.
class TestDeskHost : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsStateChanges();
    void unusableState_data();
    void unusableState();
    void menuSwitchesWebWallpaper();
    void rightClick();
    void autostartWhenOn();

private:
    QWebEngineProfile* m_profile = nullptr;
};

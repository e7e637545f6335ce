#pragma once

#include <QObject>

class QWebEngineProfile;

// The desktop host following the Active Desktop state, its menu, and how it
// chooses to draw.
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
    void drawingFollowsHardware_data();
    void drawingFollowsHardware();
    void engineFlags_data();
    void engineFlags();
    void hostMemoryFlags_data();
    void hostMemoryFlags();
    void engineLogRules_data();
    void engineLogRules();
    void engineBackendNotice_data();
    void engineBackendNotice();
    void oneHostPerDesktop_data();
    void oneHostPerDesktop();
    void startCoversTheScreen();

private:
    QWebEngineProfile* m_profile = nullptr;
};

#pragma once

#include <QObject>

// The Active Desktop over its state file, the host launcher, the factory and
// the host's login entry.
class TestActiveDesktop : public QObject
{
    Q_OBJECT
private slots:
    void stateRoundTrip();
    void damagedStateFile_data();
    void damagedStateFile();
    void optionsSizeChecked();
    void applyChanges_data();
    void applyChanges();
    void stateSaveReason_data();
    void stateSaveReason();
    void relativeWallpaperStoredAbsolute();
    void creationNeedsHost();
    void launcherSeesRunningHost();
    void launchedHostInheritsNoDescriptor();
    void autostartEntry();
};

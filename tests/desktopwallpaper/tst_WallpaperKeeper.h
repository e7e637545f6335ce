#pragma once

#include <QObject>
#include <QTemporaryDir>

// Saving the desktop's setting before our first change, putting it back and
// applying ours again: on a fake setting for the failures, and on each real
// backend of this test's session for the round trip.
class TestWallpaperKeeper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void secondApplyKeepsTheFirstSavedValue();
    void failures_data();
    void failures();
    void noDesktopProgramChangesNothing();
    void roundTrip_data();
    void roundTrip();

private:
    QString StatePath() const;

    std::unique_ptr<QTemporaryDir> m_folder;
};

#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// LXDE's desktop through pcmanfm's command line: the arguments a fake
// pcmanfm on PATH receives, the saved value read from a profile's
// desktop-items-0.conf, and once the real `pcmanfm --desktop` on a display of
// its own.
class TestPcmanfmWallpaper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void applyArguments_data();
    void applyArguments();
    void writePutsBackTheSavedMode_data();
    void writePutsBackTheSavedMode();
    void readFindsTheProfilesFile_data();
    void readFindsTheProfilesFile();
    void failures_data();
    void failures();
    void profileOfTheRunningDesktop_data();
    void profileOfTheRunningDesktop();
    void realDesktopKeepsTheChange();

private:
    // Puts a pcmanfm on PATH that records its arguments and ends with
    // `status`, saying `message`.
    void InstallFakePcmanfm(int status = 0, const QString& message = QString());
    // The argument lists the fake was called with, one per call.
    QList<QStringList> Calls() const;
    QString ConfigFolder(int index) const;
    QString PictureFolder() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_savedPath; // PATH before the fake went first
};

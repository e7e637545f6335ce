#pragma once

// The peer of the slide show: a plain wallpaper setter (xwallpaper or feh)
// run in a loop, setting the same photos at the same interval, on an X
// server of its own so that it draws nowhere the host's side can see.

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// A virtual X server of the desktop's size for a peer; empty display when
// it did not start.
struct CPeerDisplay
{
    std::unique_ptr<QProcess> server;
    QString display; // ":<n>"

    CPeerDisplay();
    ~CPeerDisplay();
};

// Starts Xvfb on a display number it picks itself (so that it meets no
// other developer's server); false when it did not come up.
bool StartPeerDisplay(CPeerDisplay& display, int width, int height, QString* error);

// The setters the machine has, of "xwallpaper" and "feh".
QStringList InstalledPeerSetters();

// The child side: sets photo 0, 1, ... of `photosDir` ("photo <n>.jpg",
// `photos` of them) on `display` with `setter`, one every `interval`
// seconds, until it is ended, or after `lastSecond` seconds should the
// benchmark have gone without ending it. Each setting is a process of its
// own, which ends once the photo is on the root window; the time it took
// counts in this process's children's CPU time.
int RunPeerSetter(const QString& setter, const QString& display, const QString& photosDir,
                  int photos, int interval, int lastSecond);

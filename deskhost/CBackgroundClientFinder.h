#pragma once

#include "deskhost/IBackgroundClientFinder.h"

#include <QString>

// Finds the wallpaper programs we know among the processes in a folder laid
// out like /proc: those of user `user` that are clients of the Wayland
// socket `socket`. A process whose environment cannot be read is taken to
// be of this session: a wallpaper program of another session of the same
// user is rare, a hidden desktop is not.
class CBackgroundClientFinder : public IBackgroundClientFinder
{
public:
    CBackgroundClientFinder(QString procFolder, uint user, QString socket);

    // This process's own: /proc, its user and its Wayland socket.
    static CBackgroundClientFinder ForThisSession();

    // The path of the Wayland socket a client with `waylandDisplay` and
    // `runtimeDir` (its WAYLAND_DISPLAY and XDG_RUNTIME_DIR) connects to,
    // as libwayland finds it; empty where it finds none.
    static QString SocketPath(const QString& waylandDisplay, const QString& runtimeDir);

    // The one of lowest process number, when any runs.
    std::optional<BackgroundClient> Find() const override;

private:
    bool IsOfThisSession(const QString& processFolder) const;

    QString m_strProcFolder;
    uint m_nUser;
    QString m_strSocket;
};

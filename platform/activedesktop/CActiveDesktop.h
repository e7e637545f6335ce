#pragma once

#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/IActiveDesktop.h"
#include "platform/activedesktop/IDeskHostLauncher.h"

#include <memory>

// The Active Desktop over the user's state file. The setters change a
// pending copy of the state; ApplyChanges saves it and, while the web
// wallpaper is on, makes sure the desktop host runs. A running host notices
// the saved file by itself.
class CActiveDesktop : public IActiveDesktop
{
public:
    CActiveDesktop(const QString& statePath, std::unique_ptr<IDeskHostLauncher> launcher);

    AdResult GetWallpaper(QString& path) const override;
    // A relative path is taken relative to the current folder and stored
    // absolute, since the host runs elsewhere.
    AdResult SetWallpaper(const QString& path) override;
    AdResult GetDesktopItemOptions(COMPONENTSOPT& options) const override;
    AdResult SetDesktopItemOptions(const COMPONENTSOPT& options) override;
    AdResult ApplyChanges(quint32 flags, QString* error = nullptr) override;

    const CActiveDesktopState& PendingState() const { return m_state; }

private:
    QString m_statePath;
    std::unique_ptr<IDeskHostLauncher> m_launcher;
    CActiveDesktopState m_state;
};

// The Active Desktop of this user, or nullptr when no desktop host program is
// installed (see CDeskHostLauncher::FindHost): without one nothing could
// show the wallpaper.
std::unique_ptr<IActiveDesktop> CreateActiveDesktop(const QString& programFolder);

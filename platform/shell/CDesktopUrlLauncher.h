#pragma once

#include "platform/shell/IUrlLauncher.h"

// Hands web addresses to the desktop's default browser.
class CDesktopUrlLauncher : public IUrlLauncher
{
public:
    bool OpenUrl(const QUrl& url) override;
};

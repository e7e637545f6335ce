#include "platform/shell/CDesktopUrlLauncher.h"

#include <QDesktopServices>
#include <QUrl>

bool CDesktopUrlLauncher::OpenUrl(const QUrl& url)
{
    // An address that does not parse would otherwise reach xdg-open as
    // whatever text is left of it.
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}

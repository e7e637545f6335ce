#include "platform/activedesktop/CNoActiveDesktop.h"

AdResult CNoActiveDesktop::GetWallpaper(QString&) const
{
    return AdResult::Failed;
}

AdResult CNoActiveDesktop::SetWallpaper(const QString&)
{
    return AdResult::Failed;
}

AdResult CNoActiveDesktop::GetDesktopItemOptions(COMPONENTSOPT&) const
{
    return AdResult::Failed;
}

AdResult CNoActiveDesktop::SetDesktopItemOptions(const COMPONENTSOPT&)
{
    return AdResult::Failed;
}

AdResult CNoActiveDesktop::ApplyChanges(quint32)
{
    return AdResult::Failed;
}

/*
 * Stands in for an Active Desktop when no host is installed: every getter and setter answers
 * Failed and leaves its argument untouched, and only ApplyChanges also gives a reason.
 */
#include "platform/activedesktop/CNoActiveDesktop.h"

#include "common/Failure.h"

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

// The flags are ignored, since nothing can be applied.
AdResult CNoActiveDesktop::ApplyChanges(quint32, QString* error)
{
    Fail(error, QStringLiteral("no desktop host is installed to show a web wallpaper"));
    return AdResult::Failed;
}

#include "DesktopUpdate.h"

#include "CWallpaperWriter.h"
#include "DataFileNames.h"
#include "IActiveDesktop.h"

#include <QString>

bool ApplyDesktopPage(IActiveDesktop& desktop, const QByteArray& path)
{
    if (desktop.SetWallpaper(QString::fromUtf8(path)) != AdResult::Ok)
        return false;
    COMPONENTSOPT options;
    if (desktop.GetDesktopItemOptions(options) != AdResult::Ok)
        return false;
    options.fActiveDesktop = 1;
    if (desktop.SetDesktopItemOptions(options) != AdResult::Ok)
        return false;
    return desktop.ApplyChanges(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH) ==
           AdResult::Ok;
}

int RunDesktopUpdate(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                     IActiveDesktop& desktop)
{
    CWallpaperWriter writer(doc, store, clock);
    const int outcome = writer.Generate(kDesktopPageFile);
    if (outcome != 0 && !ApplyDesktopPage(desktop, writer.GetDesktopPagePath()))
        return 0;
    return outcome;
}

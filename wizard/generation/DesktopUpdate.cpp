#include "wizard/generation/DesktopUpdate.h"

#include "common/DataFileNames.h"
#include "platform/activedesktop/IActiveDesktop.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/generation/GenerationLog.h"

#include <QString>

namespace {
bool Refused(const char* call, const QByteArray& path, QString* error)
{
    const QString text = QStringLiteral("The desktop refused %1 for %2")
                             .arg(QLatin1String(call), QString::fromUtf8(path));
    qCWarning(lcGeneration).noquote() << text;
    if (error)
        *error = text;
    return false;
}
} // namespace

bool ApplyDesktopPage(IActiveDesktop& desktop, const QByteArray& path, QString* error)
{
    if (desktop.SetWallpaper(QString::fromUtf8(path)) != AdResult::Ok)
        return Refused("SetWallpaper", path, error);
    COMPONENTSOPT options;
    if (desktop.GetDesktopItemOptions(options) != AdResult::Ok)
        return Refused("GetDesktopItemOptions", path, error);
    options.fActiveDesktop = 1;
    if (desktop.SetDesktopItemOptions(options) != AdResult::Ok)
        return Refused("SetDesktopItemOptions", path, error);
    if (desktop.ApplyChanges(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH) != AdResult::Ok)
        return Refused("ApplyChanges", path, error);
    return true;
}

int RunDesktopUpdate(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                     IActiveDesktop& desktop, QString* error, QStringList* warnings)
{
    CWallpaperWriter writer(doc, store, clock);
    const int outcome = writer.Generate(kDesktopPageFile);
    if (warnings)
        *warnings = writer.GetWarnings();
    if (outcome == 0) {
        if (error)
            *error = writer.GetErrorString();
        return 0;
    }
    if (!ApplyDesktopPage(desktop, writer.GetDesktopPagePath(), error))
        return 0;
    return outcome;
}

#include "wizard/generation/DesktopUpdate.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "platform/activedesktop/IActiveDesktop.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/generation/GenerationLog.h"

namespace {
// The reason of a refused call: the call and the page, then the desktop's
// own reason when it gave one. The journal gets the call and the page; the
// desktop leaves its reason there itself.
QString Refusal(const char* call, const QByteArray& path, const QString& reason = QString())
{
    const QString text = QStringLiteral("The desktop refused %1 for %2")
                             .arg(QLatin1String(call), QString::fromUtf8(path));
    qCWarning(lcGeneration).noquote() << text;
    return reason.isEmpty() ? text : text + QStringLiteral(": ") + reason;
}
} // namespace

bool ApplyDesktopPage(IActiveDesktop& desktop, const QByteArray& path, QString* error)
{
    if (desktop.SetWallpaper(QString::fromUtf8(path)) != AdResult::Ok)
        return Fail(error, Refusal("SetWallpaper", path));
    COMPONENTSOPT options;
    if (desktop.GetDesktopItemOptions(options) != AdResult::Ok)
        return Fail(error, Refusal("GetDesktopItemOptions", path));
    options.fActiveDesktop = 1;
    if (desktop.SetDesktopItemOptions(options) != AdResult::Ok)
        return Fail(error, Refusal("SetDesktopItemOptions", path));
    QString reason;
    if (desktop.ApplyChanges(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH, &reason) !=
        AdResult::Ok)
        return Fail(error, Refusal("ApplyChanges", path, reason));
    return true;
}

EOutcome RunDesktopUpdate(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                          IActiveDesktop& desktop, QString* error, QStringList* warnings)
{
    CWallpaperWriter writer(doc, store, clock);
    const EOutcome outcome = writer.Generate(kDesktopPageFile, error);
    if (warnings)
        *warnings = writer.GetWarnings();
    if (outcome == EOutcome::Failed)
        return EOutcome::Failed;
    if (!ApplyDesktopPage(desktop, writer.GetDesktopPagePath(), error))
        return EOutcome::Failed;
    return outcome;
}

/*
 * RunDesktopUpdate has a CWallpaperWriter write both pages and then passes the chosen desktop page
 * path to ApplyDesktopPage. ApplyDesktopPage makes four desktop calls in a fixed order, stopping
 * at the first refusal, and Refusal logs the call and the page either way. ApplyDesktopBackground
 * stands apart: it only touches the desktop program's own wallpaper setting, through the keeper.
 */
#include "wizard/generation/DesktopUpdate.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "platform/activedesktop/IActiveDesktop.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "wizard/document/CPhotoDoc.h"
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
    // Read the current options first, so that writing them back changes only fActiveDesktop.
    COMPONENTSOPT options;
    if (desktop.GetDesktopItemOptions(options) != AdResult::Ok)
        return Fail(error, Refusal("GetDesktopItemOptions", path));
    options.fActiveDesktop = 1;
    if (desktop.SetDesktopItemOptions(options) != AdResult::Ok)
        return Fail(error, Refusal("SetDesktopItemOptions", path));
    QString reason;
    // Last, so the desktop saves, regenerates and refreshes with both the new wallpaper and the
    // switched-on option.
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
    // Copied before the outcome is checked, so the caller gets the page folder warnings on failure
    // too.
    if (warnings)
        *warnings = writer.GetWarnings();
    if (outcome == EOutcome::Failed)
        return EOutcome::Failed;
    // Pages already written still end as Failed when the desktop does not take them.
    if (!ApplyDesktopPage(desktop, writer.GetDesktopPagePath(), error))
        return EOutcome::Failed;
    return outcome;
}

bool ApplyDesktopBackground(const CPhotoDoc& doc, CWallpaperKeeper& keeper, QString* error)
{
    // Nothing to do when nobody else draws the desktop.
    if (!doc.GetDesktopDrawsWallpaper())
        return true;
    CWallpaperChoice choice;
    switch (doc.GetBackground()) {
    case BK_SOLID: {
        // COLORREF keeps red in the low byte.
        const COLORREF color = doc.GetSolidColor();
        // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
        choice.color = QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        break;
    }
    case BK_PATTERN:
        // The same colour the page puts around the pattern, so the page and the desktop match.
        choice.color = QColor::fromString(QLatin1String(CWallpaperWriter::kPatternColor));
        choice.strPicture = QString::fromUtf8(doc.GetPattern());
        break;
    default:
        // Other kinds leave the program's setting as it is.
        return true;
    }
    QString reason;
    if (!keeper.Apply(choice, &reason)) {
        qCWarning(lcGeneration).noquote() << "The desktop's wallpaper was not changed:" << reason;
        return Fail(error, reason);
    }
    return true;
}

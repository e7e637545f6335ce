#include "wizard/generation/CTargetPlan.h"

#include "common/Failure.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/PageFile.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/store/CSettingsStore.h"

namespace {
constexpr char kMarker[] = "$Glimmerbox$";
}

bool ChooseTarget(const CPhotoDoc& doc, CSettingsStore& store, const QByteArray& pageName,
                  CTargetPlan& plan, QString* error)
{
    plan = CTargetPlan();
    // Asked even when the wallpaper decides the folder: the user hears about
    // a page folder that cannot be written either way.
    const CSettingsStore::CDataFile page =
        store.GetDataFilePath(LoadString(IDS_WEBPAGE_VALUE), QString::fromUtf8(pageName));
    plan.warnings = page.warnings;

    int kind = doc.GetBackground();
    // No web page to merge into, but the desktop program's own wallpaper:
    // our page carries only the frame, as it does over a solid colour.
    if (kind == BK_WALLPAPER && doc.GetCurrentWallpaper().isEmpty() &&
        doc.GetDesktopDrawsWallpaper())
        kind = BK_SOLID;
    if (kind == BK_WALLPAPER) {
        const QByteArray wallpaper = doc.GetCurrentWallpaper();
        QByteArray text;
        const EOutcome found = InspectWallpaper(wallpaper, text, error);
        if (found == EOutcome::Failed)
            return false;
        plan.outcome = found;
        plan.pageFolder = FolderOf(wallpaper);
        if (found == EOutcome::Updated) {
            plan.pagePath = wallpaper;
            return true;
        }
        plan.pagePath = plan.pageFolder + pageName;
        plan.writePage = true;
        plan.wallpaperPath = wallpaper;
        plan.wallpaperText = text;
        return true;
    }
    // Only the two kinds we have a page for: an unknown number read from a
    // damaged settings file must neither empty the last good page nor pass
    // for one of the outcome codes.
    if (kind != BK_SOLID && kind != BK_PATTERN)
        return Fail(error, QStringLiteral("No desktop page for the background kind %1").arg(kind));
    plan.outcome = EOutcome::Updated;
    plan.pageKind = kind;
    plan.pagePath = page.strPath.toUtf8();
    plan.pageFolder = FolderOf(plan.pagePath);
    plan.writePage = true;
    return true;
}

EOutcome InspectWallpaper(const QByteArray& path, QByteArray& text, QString* error)
{
    const QString name = QString::fromUtf8(path);
    if (!ReadPageFile(path, text)) {
        Fail(error, QStringLiteral("Cannot read the wallpaper page %1").arg(name));
        return EOutcome::Failed;
    }
    if (!HasBodyTag(text)) {
        Fail(error, QStringLiteral("The wallpaper page %1 has no closing body tag for the frame")
                        .arg(name));
        return EOutcome::Failed;
    }
    return text.contains(kMarker) ? EOutcome::Updated : EOutcome::Merged;
}

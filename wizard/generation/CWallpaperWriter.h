#pragma once

#include "wizard/generation/CPageTemplates.h"
#include "wizard/generation/CTargetPlan.h"
#include "wizard/generation/EOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CPhotoDoc;
class CSettingsStore;
class IClock;

// Writes the desktop page and the slide-show page for one document, to the
// target ChooseTarget plans. Lives for one desktop update. Paths and page
// texts are UTF-8 bytes, written exactly as built.
class CWallpaperWriter
{
public:
    CWallpaperWriter(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                     const CPageTemplates& templates = CPageTemplates::FromStringTable());

    // Chooses the target and writes both pages, the desktop page first.
    // `pageName` is the desktop page's file name, "DskMain.htm". Failed, with
    // the step, the file and the reason in `error`, when a page could not be
    // chosen or written.
    EOutcome Generate(const QByteArray& pageName, QString* error = nullptr);
    // What the settings store had to say about the page folder during the
    // last Generate, for the caller to show the user.
    const QStringList& GetWarnings() const { return m_plan.warnings; }
    // The desktop page's full path, once Generate has chosen it.
    QByteArray GetDesktopPagePath() const { return m_plan.pagePath; }

    // The colour around a pattern's tiles, on the page and on the desktop.
    static constexpr char kPatternColor[] = "#008000";

    // Copies the user's wallpaper page to `target`. Copies nothing when both
    // name the same file.
    static bool CopyWallpaper(const QByteArray& target, const QByteArray& source,
                              QString* error = nullptr);

    // Renumbers the slide-show name ("…/DskLst00.htm") until the page text
    // does not mention its base name. False when every number up to 99 is
    // taken: a frame must not share its page with another one.
    static bool PickListName(const QByteArray& pageText, QByteArray& name);

    // Writes the slide-show page at `path`; the page that was there stays
    // until the new one is written whole.
    bool WriteSlideShowPage(const QByteArray& path, QString* error = nullptr) const;

private:
    bool WritePages(QString* error) const;
    bool WriteDesktopPage(const QByteArray& listPath, QString* error) const;
    QByteArray BuildBodyOptions() const;
    // The seconds between changes as the slide-show script expects them.
    qint64 GetIntervalNumber() const;
    // The resource library the slide-show page loads its script from.
    QByteArray GetLibraryPath() const;

    const CPhotoDoc& m_doc;
    CSettingsStore& m_store;
    const IClock& m_clock;
    CPageTemplates m_templates;
    CTargetPlan m_plan;
};

#pragma once

#include "wizard/generation/CPageTemplates.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

class CPhotoDoc;
class CSettingsStore;
class IClock;

// Outcomes of Generate besides 0 (failure). They double as the results of
// InspectWallpaper and PrepareTarget.
constexpr int OUTCOME_MERGED = 115;  // the frame was added to the user's own HTML wallpaper
constexpr int OUTCOME_UPDATED = 116; // our own desktop page was written or reused

// Writes the desktop page and the slide-show page for one document. Lives for
// one desktop update: PrepareTarget fixes the desktop page path and the page
// folder, the other operations use them. Paths and page texts are UTF-8 bytes,
// written exactly as built.
class CWallpaperWriter
{
public:
    CWallpaperWriter(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                     const CPageTemplates& templates = CPageTemplates::FromStringTable());

    // Writes both pages, the desktop page first. Returns 0 on any failure,
    // OUTCOME_MERGED or OUTCOME_UPDATED. `pageName` is the desktop page's
    // file name, "DskMain.htm".
    int Generate(const QByteArray& pageName);
    // Why the last Generate failed, naming the step and the file; empty
    // after a success.
    const QString& GetErrorString() const { return m_strError; }
    // What the settings store had to say about the page folder during the
    // last Generate or PrepareTarget, for the caller to show the user.
    const QStringList& GetWarnings() const { return m_warnings; }

    // The desktop page's full path, once PrepareTarget has run.
    QByteArray GetDesktopPagePath() const { return m_strPagePath; }
    // The folder of the pages, ending in '/'.
    QByteArray GetPageFolder() const { return m_strFolder; }

    // The desktop page PrepareTarget chose: the outcome it leads to (0 when
    // there is none) and whether the page is still to be written (not when
    // our own page is the wallpaper already).
    struct CTarget
    {
        int nOutcome = 0;
        bool bWritePage = false;
    };
    // Chooses and prepares the desktop page: the user's own web wallpaper
    // (merged into a copy, or our page reused), or our page in the page
    // folder for a solid colour or a pattern, made sure to exist.
    CTarget PrepareTarget(const QByteArray& pageName);

    // 0 when the page cannot be read or has no closing body tag,
    // OUTCOME_UPDATED when it carries our frame's marker, else OUTCOME_MERGED.
    int InspectWallpaper(const QByteArray& path) const;

    // Copies the user's wallpaper page to `target`. Copies nothing when both
    // name the same file.
    bool CopyWallpaper(const QByteArray& target, const QByteArray& source) const;

    // Renumbers the slide-show name ("…/DskLst00.htm") until the page text
    // does not mention its base name. False when every number up to 99 is
    // taken: a frame must not share its page with another one.
    static bool PickListName(const QByteArray& pageText, QByteArray& name);

    // Writes the desktop page with the frame for `name`, which becomes the
    // slide-show page's full path (renumbered when merging).
    bool WriteDesktopPage(QByteArray& name);

    // Writes the slide-show page; a name without a folder goes into the page
    // folder.
    bool WriteSlideShowPage(const QByteArray& name);

    // One script line per photo: its file URL and the box it is shown in.
    QByteArray BuildPictureList() const;
    // Hands the text of BuildPictureList() to `write` in pieces, in order;
    // stops and returns false as soon as `write` does.
    bool WritePictureList(const std::function<bool(QByteArrayView)>& write) const;

    // The seconds between changes as the slide-show script expects them.
    qint64 GetIntervalNumber() const;

    // The resource library the slide-show page loads its script from.
    QByteArray GetLibraryPath() const;

private:
    // Keeps and logs why Generate failed; returns 0, its outcome.
    int Fail(const char* step, const QByteArray& path);
    QByteArray BuildBodyOptions() const;

    const CPhotoDoc& m_doc;
    CSettingsStore& m_store;
    const IClock& m_clock;
    CPageTemplates m_templates;
    QByteArray m_strPagePath;
    QByteArray m_strFolder;
    QString m_strError;
    QStringList m_warnings;
};

#pragma once

#include "wizard/generation/EOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CPhotoDoc;
class CSettingsStore;

// Where one desktop update puts its desktop page and what it comes to,
// decided before anything is written. Paths are UTF-8 bytes.
struct CTargetPlan
{
    EOutcome outcome = EOutcome::Failed;
    QByteArray pagePath;   // the desktop page's full path
    QByteArray pageFolder; // the folder of both pages, ending in '/' (empty: the current one)
    // False when the user's wallpaper is our own page already: it stays as it
    // is and only the slide show beside it is written again.
    bool writePage = false;
    // The background our own page is written for, BK_SOLID or BK_PATTERN;
    // solid also where the desktop program's wallpaper shows around the frame.
    qint32 pageKind = 0;
    // When merging: the user's own page, copied to pagePath before the frame
    // goes in, and its text, read once for the choice and the merge.
    QByteArray wallpaperPath;
    QByteArray wallpaperText;
    // What the settings store had to say about the page folder, for the
    // caller to show the user; filled even when the choice fails.
    QStringList warnings;
};

// Chooses the desktop page for the document: the user's own web wallpaper
// (our page reused as it is, or a copy in the wallpaper's folder that the
// frame is merged into), or our page `pageName` in the page folder for a
// solid colour or a pattern. Writes nothing.
bool ChooseTarget(const CPhotoDoc& doc, CSettingsStore& store, const QByteArray& pageName,
                  CTargetPlan& plan, QString* error = nullptr);

// What the web wallpaper at `path` leads to: Updated when it carries our
// frame's marker, Merged when it has a closing body tag for the frame, and
// Failed, with the reason, when it cannot be read or has no such tag.
// `text` gets the page's text as far as it was read.
EOutcome InspectWallpaper(const QByteArray& path, QByteArray& text, QString* error = nullptr);

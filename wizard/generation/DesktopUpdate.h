#pragma once

#include "wizard/generation/EOutcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CPhotoDoc;
class CSettingsStore;
class IActiveDesktop;
class IClock;
class CWallpaperKeeper;

// Makes the desktop page at `path` (a plain file path) the wallpaper and
// switches the web wallpaper on, keeping the other desktop options as they
// are. True when every call succeeded; the first one that fails ends it with
// false.
// `error`, when given, gets the call the desktop refused, and the desktop's
// reason when it gave one.
bool ApplyDesktopPage(IActiveDesktop& desktop, const QByteArray& path, QString* error = nullptr);

// What Finish does: writes both pages for the document and makes the desktop
// page the wallpaper. Failed when a page could not be written or the desktop
// did not take it; without an Active Desktop the pages are still written, and
// the outcome is Failed.
// `error`, when given, gets the reason of the step that failed; `warnings`,
// when given, what the settings store had to say about the page folder.
EOutcome RunDesktopUpdate(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                          IActiveDesktop& desktop, QString* error = nullptr,
                          QStringList* warnings = nullptr);

// Where a desktop program draws the wallpaper, gives it the document's solid
// colour or tiled pattern through the program's own setting (saving what it
// had first). True when that was done or there was nothing to do: another
// background kind, or nobody else drawing the desktop.
// `error`, when given, gets the desktop program's reason.
bool ApplyDesktopBackground(const CPhotoDoc& doc, CWallpaperKeeper& keeper,
                            QString* error = nullptr);

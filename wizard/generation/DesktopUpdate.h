#pragma once

#include <QByteArray>
#include <QStringList>

class CPhotoDoc;
class CSettingsStore;
class IActiveDesktop;
class IClock;

// Makes the desktop page at `path` (a plain file path) the wallpaper and
// switches the web wallpaper on, keeping the other desktop options as they
// are. True when every call succeeded; the first one that fails ends it with
// false.
// `error`, when given, gets the call the desktop refused.
bool ApplyDesktopPage(IActiveDesktop& desktop, const QByteArray& path, QString* error = nullptr);

// What Finish does: writes both pages for the document and makes the desktop
// page the wallpaper. Returns OUTCOME_MERGED or OUTCOME_UPDATED, or 0 when a
// page could not be written or the desktop did not take it. Without an Active
// Desktop the pages are still written, and the outcome is 0.
// `error`, when given, gets the step that failed; `warnings`, when given,
// what the settings store had to say about the page folder.
int RunDesktopUpdate(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                     IActiveDesktop& desktop, QString* error = nullptr,
                     QStringList* warnings = nullptr);

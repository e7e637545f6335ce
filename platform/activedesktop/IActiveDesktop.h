#pragma once

#include <QString>
#include <QtGlobal>

// Outcome of an Active Desktop call; only Ok is success.
enum class AdResult
{
    Ok,
    InvalidArgument, // a bad size field or an unknown flag
    Failed           // the state could not be saved or the host not started
};

// The desktop item options, laid out as callers fill them in: the size field
// first, so that a caller built against another layout is refused.
struct COMPONENTSOPT
{
    quint32 dwSize = sizeof(COMPONENTSOPT);
    qint32 fEnableComponents = 0;
    qint32 fActiveDesktop = 0;
};
static_assert(sizeof(COMPONENTSOPT) == 12, "COMPONENTSOPT is 12 bytes");

// Flags of ApplyChanges.
constexpr quint32 AD_APPLY_SAVE = 0x1;    // store the pending state
constexpr quint32 AD_APPLY_HTMLGEN = 0x2; // accepted; the host renders the page itself
constexpr quint32 AD_APPLY_REFRESH = 0x4; // make the desktop show the stored state now
constexpr quint32 AD_APPLY_ALL = AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH;

// The desktop's web wallpaper: which page it shows and whether it shows it.
// The setters change a pending state; nothing reaches the desktop until
// ApplyChanges saves and refreshes it.
class IActiveDesktop
{
public:
    virtual ~IActiveDesktop() = default;

    // The wallpaper page's path as pending (empty: none).
    virtual AdResult GetWallpaper(QString& path) const = 0;
    virtual AdResult SetWallpaper(const QString& path) = 0;
    // `options.dwSize` must be 12; the flags are then read or written.
    virtual AdResult GetDesktopItemOptions(COMPONENTSOPT& options) const = 0;
    virtual AdResult SetDesktopItemOptions(const COMPONENTSOPT& options) = 0;
    // `flags` combines AD_APPLY_*. `error`, when given, gets why the changes
    // were not applied.
    virtual AdResult ApplyChanges(quint32 flags, QString* error = nullptr) = 0;
};

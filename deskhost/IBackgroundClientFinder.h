#pragma once

#include <QString>

#include <optional>

// A wallpaper program of this session on the layer-shell background layer.
struct BackgroundClient
{
    QString name; // its command name, "swaybg"
    qint64 pid = 0;
};

// Tells whether a wallpaper program of this user's Wayland session already
// holds the background layer: sway stacks an earlier client of that layer
// above a later one, so it would hide the host.
class IBackgroundClientFinder
{
public:
    virtual ~IBackgroundClientFinder() = default;
    virtual std::optional<BackgroundClient> Find() const = 0;
};

#pragma once

#include "deskhost/IBackgroundClientFinder.h"

#include <QString>

#include <optional>

// The host's setting `[Wayland] Layer`: "auto" follows the session,
// "background" and "bottom" force a layer.
enum class ELayerSetting
{
    Auto,
    Background,
    Bottom,
};

struct HostLayerChoice
{
    QString layer; // the layer property's value: kBackgroundLayer or kBottomLayer
    QString why;   // a sentence for the journal
};

// The setting's value as written; anything else is "auto", so that a typing
// slip never leaves the desktop hidden under a wallpaper program.
ELayerSetting LayerSettingFromText(const QString& text);

// The layer-shell layer of the host's windows for `setting` where `client`
// already holds the background layer (none when it is free). Under sway an
// earlier background client covers a later one; the bottom layer is above
// it and still below every ordinary window. Panels of the top layer stay
// above it; one of the bottom layer (swaybar docked, waybar's default) is
// above the host when it starts first, and below when it starts again
// later (swaybar after sway reloads its configuration), which is why the
// bottom layer is taken only when the background layer is held.
HostLayerChoice ChooseHostLayer(ELayerSetting setting,
                                const std::optional<BackgroundClient>& client);

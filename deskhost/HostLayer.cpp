/*
 * Turns the `[Wayland] Layer` text into a setting, then turns the setting and the background-layer
 * holder into a layer name and a sentence for the journal. A forced setting always wins. Auto
 * takes the bottom layer only when another client already holds the background layer.
 */
#include "deskhost/HostLayer.h"

#include "platform/layershell/LayerShell.h"

ELayerSetting LayerSettingFromText(const QString& text)
{
    // Surrounding blanks and letter case do not count when the text is compared.
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String(kBackgroundLayer))
        return ELayerSetting::Background;
    if (value == QLatin1String(kBottomLayer))
        return ELayerSetting::Bottom;
    return ELayerSetting::Auto;
}

HostLayerChoice ChooseHostLayer(ELayerSetting setting,
                                const std::optional<BackgroundClient>& client)
{
    switch (setting) {
    case ELayerSetting::Background:
        return {QLatin1String(kBackgroundLayer),
                QStringLiteral("the setting Wayland/Layer says background")};
    case ELayerSetting::Bottom:
        return {QLatin1String(kBottomLayer),
                QStringLiteral("the setting Wayland/Layer says bottom")};
    case ELayerSetting::Auto:
        break;
    }
    // Auto with the background layer free takes the background layer.
    if (!client.has_value())
        return {QLatin1String(kBackgroundLayer),
                QStringLiteral("no wallpaper program of this session holds it")};
    return {QLatin1String(kBottomLayer), QStringLiteral("%1 (pid %2) holds the background layer")
                                             .arg(client->name)
                                             .arg(client->pid)};
}

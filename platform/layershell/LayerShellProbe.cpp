/*
 * Lets a program decide, before Qt starts, whether to run with the layer-shell plugin.
 * ProbeLayerShell opens its own libwayland-client connection and watches the registry for
 * zwlr_layer_shell_v1. LayerShellPluginFits reads the plugin's metadata and compares the Qt it
 * names with the running one. LayerShellPluginPath builds the plugin's file path from the same
 * constants that UseLayerShellPlatform relies on. Only UseLayerShellPlatform changes anything: it
 * sets the environment Qt reads when it starts.
 */
#include "platform/layershell/LayerShellProbe.h"

#include "common/Failure.h"
#include "platform/layershell/LayerShell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstring>
#include <wayland-client.h>

namespace {

// Registry callback that sets the caller's bool through `data` when the advertised interface is
// the layer shell; name and version are ignored, so any version counts.
void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
        *static_cast<bool*>(data) = true;
}

// Removals are ignored: the probe disconnects right after the one round trip.
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

} // namespace

bool ProbeLayerShell(const QString& display, bool* offered, QString* error)
{
    const QByteArray name = display.toLocal8Bit();
    // An empty display passes null, so libwayland-client falls back to WAYLAND_DISPLAY; the error
    // message below names that variable for the same reason.
    wl_display* connection = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (connection == nullptr)
        return Fail(
            error, QStringLiteral("No Wayland compositor answers at %1")
                       .arg(display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : display));
    // The listener writes to this local only during the round trip below, before the function
    // returns.
    bool found = false;
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &kRegistryListener, &found);
    // One round trip brings every global the compositor offers.
    const bool answered = wl_display_roundtrip(connection) >= 0;
    // Both are released whether or not the round trip worked, so no connection outlives the probe.
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    // `offered` is written only on success; on failure the caller's value is left as it was.
    if (!answered)
        return Fail(error, QStringLiteral("The Wayland compositor did not list its interfaces"));
    *offered = found;
    return true;
}

bool LayerShellPluginFits(const QString& pluginFile, QString* error)
{
    if (!QFileInfo(pluginFile).isFile())
        return Fail(error, QStringLiteral("%1: no such file").arg(pluginFile));
    // metaData() reads the JSON embedded in the file without loading the plugin's code; an empty
    // object means the file carries no Qt plugin metadata.
    const QJsonObject metaData = QPluginLoader(pluginFile).metaData();
    if (metaData.isEmpty())
        return Fail(error, QStringLiteral("%1: not a Qt plugin").arg(pluginFile));
    // The plugin's own keys sit under "MetaData"; a missing key gives an empty string, which never
    // matches qVersion() and is reported as unknown.
    const QString builtFor = metaData.value(QStringLiteral("MetaData"))
                                 .toObject()
                                 .value(QLatin1String(kBuiltForQtKey))
                                 .toString();
    // An exact string comparison, so any difference, a patch release included, refuses the plugin.
    if (builtFor != QLatin1String(qVersion()))
        return Fail(error, QStringLiteral("%1 was built for Qt %2, this is Qt %3")
                               .arg(pluginFile,
                                    builtFor.isEmpty() ? QStringLiteral("(unknown)") : builtFor,
                                    QLatin1String(qVersion())));
    return true;
}

QString LayerShellPluginPath(const QString& programFolder)
{
    // No separator is added after `programFolder`, so it must already end with one: "/opt/x/"
    // gives "/opt/x/" + folder + "/" + file.
    return programFolder + QLatin1String(kLayerShellPluginFolder) + QLatin1Char('/') +
           QLatin1String(kLayerShellPluginFile);
}

void UseLayerShellPlatform(const QString& programFolder)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Qt tries the listed integrations in order, so it falls back to xdg-shell when the plugin
    // cannot be loaded.
    qputenv("QT_WAYLAND_SHELL_INTEGRATION",
            QByteArray(kLayerShellPluginKey) + QByteArrayLiteral(";xdg-shell"));
    // Qt looks in the wayland-shell-integration folder below each library path, which is where
    // LayerShellPluginPath puts the file.
    QCoreApplication::addLibraryPath(programFolder);
}

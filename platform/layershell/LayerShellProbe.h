#pragma once

#include <QString>

// Asks the Wayland compositor of `display` (a WAYLAND_DISPLAY value; empty
// for the environment's) whether it offers zwlr_layer_shell_v1, with plain
// libwayland-client, so that a program can choose its window system before
// Qt starts. False, with the reason, when no compositor answers there;
// otherwise `offered` says whether it has layer-shell.
bool ProbeLayerShell(const QString& display, bool* offered, QString* error = nullptr);

// Whether the plugin in `pluginFile` was built against exactly this Qt. It
// is built against Qt's private API, which holds for one Qt release only, so
// a plugin made for another release must not be loaded at all; this reads
// only its metadata. False, with the reason, when it does not fit or cannot
// be read.
bool LayerShellPluginFits(const QString& pluginFile, QString* error = nullptr);

// Where the plugin lies below a program folder: the folder Qt looks for
// shell integrations in, below one of its library paths.
QString LayerShellPluginPath(const QString& programFolder);

// Makes the Qt about to start use its Wayland platform with our plugin,
// loaded from `programFolder`. Ordinary windows stay xdg-shell windows: the
// plugin turns only windows that ask for a layer into layer surfaces.
// Programs started from this one inherit the variables but not the plugin's
// path, and fall back to xdg-shell.
void UseLayerShellPlatform(const QString& programFolder);

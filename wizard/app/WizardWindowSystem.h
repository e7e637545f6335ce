#pragma once

#include <QString>

// What the session offers the wizard, asked before Qt starts.
struct WizardSession
{
    QString platform; // QT_QPA_PLATFORM as the user set it
    bool waylandDisplay = false;
    bool layerShell = false; // the compositor offers zwlr_layer_shell_v1
    bool pluginFits = false; // the layer-shell plugin is there, for this Qt
};

// Whether the wizard runs as a Wayland window with the layer-shell plugin,
// which puts the frame placement on an overlay above the desktop. Only there
// can a Wayland client place the frame; everywhere else the wizard prefers
// X11 (directly or through XWayland), whose window positions place it. A
// platform the user named other than Wayland is kept.
bool WizardUsesLayerShell(const WizardSession& session);

// This process's session; the compositor is asked only under Wayland.
WizardSession ProbeWizardSession(const QString& pluginFile);

// Sets up Qt's platform for this session from the program folder, which
// holds the plugin; call before the application object is built.
void ChooseWizardWindowSystem(const QString& programFolder);

/*
 * Decides before Qt starts whether the wizard runs as a layer-shell Wayland client or prefers X11,
 * from environment variables and a compositor probe.
 */
#include "wizard/app/WizardWindowSystem.h"

#include "common/ProgramFolder.h"
#include "platform/layershell/LayerShellProbe.h"

bool WizardUsesLayerShell(const WizardSession& session)
{
    // An unset platform or any name starting with "wayland" allows it; "xcb", for example, gives
    // false and keeps the user's choice.
    const bool waylandAllowed =
        session.platform.isEmpty() || session.platform.startsWith(QLatin1String("wayland"));
    return waylandAllowed && session.waylandDisplay && session.layerShell && session.pluginFits;
}

WizardSession ProbeWizardSession(const QString& pluginFile)
{
    WizardSession session;
    session.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    session.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // The plugin is checked only when the probe succeeds and reports layer shell; otherwise
    // pluginFits stays false.
    if (session.waylandDisplay && ProbeLayerShell(QString(), &session.layerShell) &&
        session.layerShell)
        session.pluginFits = LayerShellPluginFits(pluginFile);
    return session;
}

void ChooseWizardWindowSystem(const QString& programFolder)
{
    if (WizardUsesLayerShell(ProbeWizardSession(LayerShellPluginPath(programFolder))))
        UseLayerShellPlatform(programFolder);
    else
        PreferX11Platform();
}

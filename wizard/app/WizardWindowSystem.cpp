#include "wizard/app/WizardWindowSystem.h"

#include "common/ProgramFolder.h"
#include "platform/layershell/LayerShell.h"
#include "platform/layershell/LayerShellProbe.h"

#include <QCoreApplication>

bool WizardUsesLayerShell(const WizardSession& session)
{
    const bool waylandAllowed =
        session.platform.isEmpty() || session.platform.startsWith(QLatin1String("wayland"));
    return waylandAllowed && session.waylandDisplay && session.layerShell && session.pluginFits;
}

WizardSession ProbeWizardSession(const QString& pluginFile)
{
    WizardSession session;
    session.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    session.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (session.waylandDisplay && ProbeLayerShell(QString(), &session.layerShell) &&
        session.layerShell)
        session.pluginFits = LayerShellPluginFits(pluginFile);
    return session;
}

void ChooseWizardWindowSystem(const QString& programFolder)
{
    const QString plugin = programFolder + QLatin1String(kLayerShellPluginFolder) +
                           QLatin1Char('/') + QLatin1String(kLayerShellPluginFile);
    if (!WizardUsesLayerShell(ProbeWizardSession(plugin))) {
        PreferX11Platform();
        return;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    // Ordinary windows stay xdg-shell windows; the plugin makes only the
    // window that asks for a layer a layer surface. Programs the wizard
    // starts inherit the variable without the plugin path and fall back to
    // xdg-shell.
    qputenv("QT_WAYLAND_SHELL_INTEGRATION",
            QByteArray(kLayerShellPluginKey) + QByteArrayLiteral(";xdg-shell"));
    QCoreApplication::addLibraryPath(programFolder);
}

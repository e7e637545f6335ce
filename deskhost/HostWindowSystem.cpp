/*
 * Gathers the session's environment and the compositor's answer into a HostSession, then picks
 * from it where the host's windows go, with a sentence for the journal. ProbeHostSession asks the
 * compositor only when WAYLAND_DISPLAY is set, and it tests the plugin only when layer-shell was
 * offered, so the later fields stay false otherwise. ChooseHostWindowSystem checks in a fixed
 * order: a foreign platform first, then the displays, then layer-shell, and finally XWayland.
 */
#include "deskhost/HostWindowSystem.h"

#include "platform/layershell/LayerShellProbe.h"

HostWindowSystemChoice ChooseHostWindowSystem(const HostSession& session)
{
    // Only the part before any colon counts, so "xcb:opt" reads as "xcb". Any name starting with
    // "wayland", such as wayland-egl, also counts as a window system rather than a foreign
    // platform.
    const QString platform = session.platform.section(QLatin1Char(':'), 0, 0);
    if (!platform.isEmpty() && platform != QLatin1String("xcb") &&
        !platform.startsWith(QLatin1String("wayland")))
        return {EHostWindowSystem::AsGiven,
                QStringLiteral("QT_QPA_PLATFORM chooses the platform %1").arg(platform)};
    if (!session.waylandDisplay) {
        if (session.x11Display)
            return {EHostWindowSystem::X11, QStringLiteral("an X11 session")};
        return {EHostWindowSystem::None,
                QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY names a display")};
    }
    // When layer-shell is offered but the plugin is unusable, the result is None rather than a
    // fall back to X11.
    if (session.compositorAnswered && session.layerShell) {
        if (session.pluginFits)
            return {EHostWindowSystem::LayerShell,
                    QStringLiteral("the Wayland compositor offers layer-shell")};
        return {EHostWindowSystem::None,
                QStringLiteral("the Wayland compositor offers layer-shell, but the host's "
                               "layer-shell plugin cannot be used (%1); through XWayland the "
                               "desktop would be an ordinary window there")
                    .arg(session.pluginProblem)};
    }
    // When no compositor answered, the journal gets the probe's own reason instead.
    const QString noLayerShell = session.compositorAnswered
                                     ? QStringLiteral("the Wayland compositor has no layer-shell")
                                     : session.compositorProblem;
    if (session.x11Display)
        return {EHostWindowSystem::X11,
                QStringLiteral("%1: the desktop goes through XWayland").arg(noLayerShell)};
    return {
        EHostWindowSystem::None,
        QStringLiteral("%1, and there is no X11 display (DISPLAY) for XWayland").arg(noLayerShell)};
}

QString HostWindowSystemName(EHostWindowSystem system)
{
    switch (system) {
    case EHostWindowSystem::X11:
        return QStringLiteral("X11");
    case EHostWindowSystem::LayerShell:
        return QStringLiteral("Wayland layer-shell");
    case EHostWindowSystem::AsGiven:
        return QStringLiteral("the given platform");
    case EHostWindowSystem::None:
        break;
    }
    return QStringLiteral("no window system");
}

HostSession ProbeHostSession(const QString& pluginFile)
{
    HostSession session;
    session.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    session.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    session.x11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    // compositorAnswered is what ProbeLayerShell returns, while layerShell and compositorProblem
    // are filled in through its pointers.
    if (session.waylandDisplay)
        session.compositorAnswered =
            ProbeLayerShell(QString(), &session.layerShell, &session.compositorProblem);
    if (session.layerShell)
        session.pluginFits = LayerShellPluginFits(pluginFile, &session.pluginProblem);
    return session;
}

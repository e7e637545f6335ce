/*
 * Checks whether the desktop host can run by actually connecting: first a Wayland compositor with
 * layer-shell or else an X server, then a throwaway web page that must finish loading.
 * HasActiveDesktop logs and returns the reason of the first failure. The web engine is tried only
 * after a session has been found.
 */
#include "platform/web/CDesktopHostProbe.h"

#include "common/Failure.h"
#include "platform/layershell/LayerShellProbe.h"
#include "platform/web/WebLog.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

#include <xcb/xcb.h>

bool CDesktopHostProbe::HasActiveDesktop(QString* error)
{
    QString reason;
    if (!HasDesktopSession(&reason) || !WebEngineStarts(20000, &reason)) {
        qCWarning(lcWeb).noquote() << reason << "- the desktop host cannot run";
        return Fail(error, reason);
    }
    return true;
}

bool CDesktopHostProbe::HasDesktopSession(QString* error)
{
    bool layerShell = false;
    // A failed Wayland probe, or one without layer-shell, falls through to X11 and its reason is
    // dropped.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        ProbeLayerShell(QString(), &layerShell) && layerShell)
        return true;
    return HasX11Display(error);
}

bool CDesktopHostProbe::HasX11Display(QString* error)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return Fail(error, QStringLiteral("No graphical desktop session: DISPLAY is not set"));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through an error-flagged connection that must still be freed, so
    // both cases are checked and any non-null connection is disconnected.
    const bool reachable = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    if (!reachable)
        return Fail(error, QStringLiteral("The X11 display %1 cannot be reached").arg(display));
    return true;
}

bool CDesktopHostProbe::WebEngineStarts(int timeoutMs, QString* error)
{
    QWebEnginePage page;
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    // The loop ends at whichever comes first, the load signal or the timeout. On timeout `loaded`
    // stays false.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    page.setHtml(QStringLiteral("<p>Glimmerbox</p>"));
    loop.exec();
    if (!loaded) {
        // Integer division: 20000 ms reads as 20 s, and a timeout under 1000 ms would read as 0 s.
        return Fail(
            error,
            QStringLiteral("The web engine did not start within %1 s").arg(timeoutMs / 1000));
    }
    return true;
}

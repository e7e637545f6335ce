#include "platform/web/CDesktopHostProbe.h"

#include "platform/web/WebLog.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

#include <xcb/xcb.h>

bool CDesktopHostProbe::HasActiveDesktop()
{
    if (!HasX11Display()) {
        qCWarning(lcWeb) << "No X11 display: the desktop host cannot run";
        return false;
    }
    if (!WebEngineStarts(20000)) {
        qCWarning(lcWeb) << "The web engine did not start: the desktop host cannot run";
        return false;
    }
    return true;
}

bool CDesktopHostProbe::HasX11Display()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    return reachable;
}

bool CDesktopHostProbe::WebEngineStarts(int timeoutMs)
{
    QWebEnginePage page;
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    page.setHtml(QStringLiteral("<p>Glimmerbox</p>"));
    loop.exec();
    return loaded;
}

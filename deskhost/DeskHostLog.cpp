#include "deskhost/DeskHostLog.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <cerrno>
#include <mutex>
#include <poll.h>
#include <wayland-client-core.h>

Q_LOGGING_CATEGORY(lcDeskHost, "glimmerbox.deskhost")

namespace {

wl_display* g_pDisplay = nullptr;
QtMessageHandler g_previousHandler = nullptr;
// Qt's event thread and its main thread may both find the connection broken
// and warn; the first to end the process must not overtake our line.
std::once_flag g_toldEnd;

QString WaylandEndText(int error)
{
    if (error == EPIPE || error == ECONNRESET)
        return QStringLiteral("The desktop host ends: the Wayland compositor went away");
    return QStringLiteral("The desktop host ends: its Wayland connection failed (%1)")
        .arg(qt_error_string(error));
}

// The display's own error, or a hang-up on its socket: Qt may notice the
// closed socket on a write, which leaves the display's error unset.
int ConnectionError()
{
    const int error = wl_display_get_error(g_pDisplay);
    if (error != 0)
        return error;
    pollfd socket{wl_display_get_fd(g_pDisplay), POLLRDHUP, 0};
    if (poll(&socket, 1, 0) == 1 && (socket.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0)
        return EPIPE;
    return 0;
}

// When Qt's Wayland client finds its connection broken it warns and leaves
// the process on the spot (_exit: no quit, no destructors, no exit
// handlers), and its warning is the only thing that runs between the two.
// So the host's line is written here, just before that warning. The
// connection's own state tells the case apart, not Qt's wording, which
// comes in the default category.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const int error = ConnectionError();
        if (error != 0 && lcDeskHost().isWarningEnabled()) {
            // A second caller waits here until the first has written it.
            std::call_once(g_toldEnd, [error] {
                const QMessageLogContext ours(nullptr, 0, nullptr, lcDeskHost().categoryName());
                g_previousHandler(QtWarningMsg, ours, WaylandEndText(error));
            });
        }
    }
    g_previousHandler(type, context, message);
}

} // namespace

void LogWaylandConnectionEnd()
{
    if (g_pDisplay != nullptr || QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    g_pDisplay = native != nullptr
                     ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                     : nullptr;
    if (g_pDisplay == nullptr) {
        qCWarning(lcDeskHost).noquote()
            << "No Wayland display to watch: an end with the compositor goes unexplained";
        return;
    }
    g_previousHandler = qInstallMessageHandler(OnMessage);
}

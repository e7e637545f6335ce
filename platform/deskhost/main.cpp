#include "common/ProgramFolder.h"
#include "platform/CActiveDesktopState.h"
#include "platform/CDeskHostLauncher.h"
#include "platform/deskhost/CAutostartEntry.h"
#include "platform/deskhost/CDeskHostView.h"
#include "platform/deskhost/DesktopLayer.h"
#include "platform/deskhost/EngineFlags.h"
#include "platform/deskhost/HostDrawing.h"
#include "platform/web/CResSchemeHandler.h"

#include <QApplication>
#include <QLockFile>
#include <QScreen>
#include <QWebEngineProfile>

int main(int argc, char* argv[])
{
    PreferX11Platform();
    ChooseHostDrawing();
    ChooseHostMemory();
    CResSchemeHandler::RegisterScheme();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorval Software"));
    QApplication::setApplicationName(QString::fromLatin1(CDeskHostLauncher::kHostName));
    QApplication::setQuitOnLastWindowClosed(false);

    // One host per desktop: a second one leaves the first in charge. The
    // wait covers a launcher that is just checking the lock.
    QLockFile instance(CDeskHostLauncher::InstanceLockPath());
    instance.setStaleLockTime(0);
    if (!instance.tryLock(2000))
        return 0;

    // A profile of its own, kept on disk: the slide show remembers its place
    // there between sessions.
    QWebEngineProfile profile(QString::fromLatin1(CDeskHostLauncher::kHostName));

    CDeskHostView view(&profile, CActiveDesktopState::DefaultPath(), CAutostartEntry::DefaultPath(),
                       QApplication::applicationFilePath());
    view.setWindowTitle(QStringLiteral("Glimmerbox Desktop"));
    view.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        view.setGeometry(screen->virtualGeometry());
        QObject::connect(screen, &QScreen::virtualGeometryChanged, &view,
                         [&view](const QRect& area) {
                             view.setGeometry(area);
                             CoverScreen(&view);
                         });
    }
    // The view shows itself once its page has loaded, on the desktop layer
    // from its first map: a window manager decides how to treat a window
    // when it maps it.
    KeepOnDesktopLayer(&view);
    view.Refresh();
    return app.exec();
}

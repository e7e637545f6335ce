#include "deskhost/CDeskHostApp.h"

#include "common/ProgramFolder.h"
#include "deskhost/CDeskHostView.h"
#include "deskhost/CHostCommandListener.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/DesktopLayer.h"
#include "deskhost/EngineFlags.h"
#include "deskhost/HostDrawing.h"
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "platform/activedesktop/HostCommands.h"
#include "platform/preview/EngineLogging.h"
#include "platform/web/CResSchemeHandler.h"

#include <QApplication>
#include <QScreen>
#include <QWebEngineProfile>

CDeskHostApp::Paths CDeskHostApp::DefaultPaths()
{
    return {CDeskHostLauncher::InstanceLockPath(),
            CActiveDesktopState::DefaultPath(),
            CAutostartEntry::DefaultPath(),
            QApplication::applicationFilePath(),
            QString::fromLatin1(CDeskHostLauncher::kHostName),
            CDeskHostLauncher::CommandSocketPath()};
}

void CDeskHostApp::PrepareProcess()
{
    QuietEngineLogging();
    PreferX11Platform();
    ChooseHostDrawing();
    ChooseHostMemory();
    CResSchemeHandler::RegisterScheme();
}

CDeskHostApp::CDeskHostApp(Paths paths)
    : m_paths(std::move(paths)), m_instance(m_paths.instanceLock)
{
    // A lock left by a host that died is taken over at once: its process is
    // gone, and the lock says so.
    m_instance.setStaleLockTime(0);
}

CDeskHostApp::~CDeskHostApp()
{
    // The view's page goes before the profile it was made on.
    m_view.reset();
    m_profile.reset();
}

bool CDeskHostApp::TakeInstance(int waitMs)
{
    if (m_instance.isLocked() || m_instance.tryLock(waitMs))
        return true;
    if (m_instance.error() == QLockFile::LockFailedError)
        qCInfo(lcDeskHost).noquote() << "Another desktop host runs; it stays in charge";
    else
        qCWarning(lcDeskHost).noquote() << "Cannot take the lock" << m_paths.instanceLock;
    return false;
}

void CDeskHostApp::Start(bool onDesktopLayer)
{
    QApplication::setQuitOnLastWindowClosed(false);
    // A profile of its own, kept on disk: the slide show remembers its place
    // there between sessions.
    m_profile = m_paths.profile.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                          : std::make_unique<QWebEngineProfile>(m_paths.profile);
    m_view = std::make_unique<CDeskHostView>(m_profile.get(), m_paths.state, m_paths.autostart,
                                             m_paths.program);
    CDeskHostView& view = *m_view;
    view.setWindowTitle(QStringLiteral("Glimmerbox Desktop"));
    view.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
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
    if (onDesktopLayer)
        KeepOnDesktopLayer(&view);
    view.Refresh();
    ListenForCommands();
}

void CDeskHostApp::ListenForCommands()
{
    if (m_paths.commands.isEmpty())
        return;
    m_commands = std::make_unique<CHostCommandListener>();
    m_commands->SetAction(kHostQuitCommand, [] {
        qCInfo(lcDeskHost).noquote() << "Asked to quit; ending";
        QCoreApplication::quit();
    });
    // A host that cannot take commands still shows the desktop; it ends
    // with the session, as before.
    m_commands->Listen(m_paths.commands);
}

/*
 * Sets up the desktop host process and picks how its window is shown. PrepareProcess probes the
 * session for a window system and applies the process-wide choices before the application object
 * exists. The constructor and TakeInstance hold a lock file so that one host runs per desktop.
 * Start makes the web profile, the command listener and the program finder, then hands window
 * making to one of three owners: a frame-only surface or per-output windows on Wayland, otherwise
 * the shaper. Each owner gets MakeView as its factory, so every view shares the profile and the
 * paths.
 */
#include "deskhost/CDeskHostApp.h"

#include "common/ProgramFolder.h"
#include "deskhost/CBackgroundClientFinder.h"
#include "deskhost/CDeskHostFrameSurface.h"
#include "deskhost/CDeskHostOutputs.h"
#include "deskhost/CDeskHostShaper.h"
#include "deskhost/CDeskHostView.h"
#include "deskhost/CHostCommandListener.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/EngineFlags.h"
#include "deskhost/HostDrawing.h"
#include "deskhost/HostLayer.h"
#include "deskhost/HostShape.h"
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "platform/activedesktop/HostCommands.h"
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/layershell/LayerShellProbe.h"
#include "platform/preview/EngineLogging.h"
#include "platform/web/CResSchemeHandler.h"

#include <QApplication>
#include <QSettings>
#include <QWebEngineProfile>

namespace {

// The host's setting of the layer its Wayland windows go on: auto,
// background or bottom.
const char kLayerSetting[] = "Wayland/Layer";

// The host's setting of its shape: auto, whole or frame.
const char kShapeSetting[] = "Desktop/Shape";

// The session is looked at only when the setting leaves the layer to it.
HostLayerChoice ChooseLayer()
{
    const ELayerSetting setting =
        LayerSettingFromText(QSettings().value(QLatin1String(kLayerSetting)).toString());
    // Any setting other than auto passes no client, so ChooseHostLayer then has nothing from the
    // session to weigh.
    const std::optional<BackgroundClient> client =
        setting == ELayerSetting::Auto ? CBackgroundClientFinder::ForThisSession().Find()
                                       : std::nullopt;
    return ChooseHostLayer(setting, client);
}

void UseWindowSystem(const HostWindowSystemChoice& choice)
{
    // X11 forces Qt's xcb platform through the environment, which Qt reads when the application
    // object is made. AsGiven and None set nothing, so AsGiven keeps whatever platform the
    // environment already names.
    switch (choice.system) {
    case EHostWindowSystem::X11:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case EHostWindowSystem::LayerShell:
        UseLayerShellPlatform(GetProgramFolder());
        break;
    case EHostWindowSystem::AsGiven:
    case EHostWindowSystem::None:
        break;
    }
}

} // namespace

CDeskHostApp::Paths CDeskHostApp::DefaultPaths()
{
    // The values follow the field order of Paths. The host name goes into `profile`, so the
    // installed host keeps its web storage on disk.
    return {CDeskHostLauncher::InstanceLockPath(),
            CActiveDesktopState::DefaultPath(),
            CAutostartEntry::DefaultPath(),
            QApplication::applicationFilePath(),
            QString::fromLatin1(CDeskHostLauncher::kHostName),
            CDeskHostLauncher::CommandSocketPath()};
}

HostWindowSystemChoice CDeskHostApp::PrepareProcess()
{
    QuietEngineLogging();
    const HostWindowSystemChoice choice =
        ChooseHostWindowSystem(ProbeHostSession(LayerShellPluginPath(GetProgramFolder())));
    // With None no process-wide setting is touched, and the caller gets the reason in choice.why.
    if (choice.system == EHostWindowSystem::None) {
        qCCritical(lcDeskHost).noquote() << "The desktop host cannot run here:" << choice.why;
        return choice;
    }
    qCInfo(lcDeskHost).noquote() << "The desktop host runs on"
                                 << HostWindowSystemName(choice.system) + QLatin1Char(':')
                                 << choice.why;
    // The window system is set first, then drawing, memory and the `res` scheme; all of them must
    // come before the application object.
    UseWindowSystem(choice);
    ChooseHostDrawing();
    ChooseHostMemory();
    CResSchemeHandler::RegisterScheme();
    return choice;
}

// m_instance is built from m_paths.instanceLock, which works only because m_paths is declared
// before m_instance and members are initialised in declaration order.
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
    m_frameSurface.reset();
    // The remaining view owners also go before the profile their views were made on.
    m_outputs.reset();
    m_shaper.reset();
    m_profile.reset();
}

bool CDeskHostApp::TakeInstance(int waitMs)
{
    // isLocked lets a repeat call succeed without locking again; tryLock waits up to waitMs.
    if (m_instance.isLocked() || m_instance.tryLock(waitMs))
        return true;
    // LockFailedError means another process holds the lock, which is expected and logged as info;
    // any other error is a warning. Both return false.
    if (m_instance.error() == QLockFile::LockFailedError)
        qCInfo(lcDeskHost).noquote() << "Another desktop host runs; it stays in charge";
    else
        qCWarning(lcDeskHost).noquote() << "Cannot take the lock" << m_paths.instanceLock;
    return false;
}

void CDeskHostApp::Start(bool onDesktopLayer)
{
    // Views are dropped and remade as shapes or outputs change, so closing the last window must
    // not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // A profile of its own, kept on disk: the slide show remembers its place
    // there between sessions.
    m_profile = m_paths.profile.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                          : std::make_unique<QWebEngineProfile>(m_paths.profile);
    // Commands are taken before any view is made.
    ListenForCommands();
    m_finder = std::make_unique<CDesktopProgramFinder>();
    const EShapeSetting shape =
        ShapeSettingFromText(QSettings().value(QLatin1String(kShapeSetting)).toString());
    // On the Wayland desktop layer the shape is chosen here. Frame-only ends with a single
    // surface, and the whole shape ends with a window per output on the chosen layer. Off the
    // desktop layer or off Wayland, the shaper gets the setting and the finder and chooses the
    // shape itself.
    if (onDesktopLayer && QGuiApplication::platformName() == QLatin1String("wayland")) {
        const HostShapeChoice choice = ChooseHostShape(shape, m_finder->Find());
        qCInfo(lcDeskHost).noquote() << "The desktop host shows the" << HostShapeName(choice.shape)
                                     << "shape:" << choice.why;
        if (choice.shape == EHostShape::FrameOnly) {
            // The lambdas capture `this`; their owners are members reset in the destructor, so
            // they never outlive it.
            m_frameSurface = std::make_unique<CDeskHostFrameSurface>([this] { return MakeView(); });
            m_frameSurface->Start();
            return;
        }
        const HostLayerChoice layer = ChooseLayer();
        qCInfo(lcDeskHost).noquote()
            << "The desktop host goes on the" << layer.layer << "layer:" << layer.why;
        m_outputs = std::make_unique<CDeskHostOutputs>([this] { return MakeView(); }, layer.layer);
        m_outputs->Start();
        return;
    }
    m_shaper = std::make_unique<CDeskHostShaper>([this] { return MakeView(); }, *m_finder, shape,
                                                 onDesktopLayer);
    m_shaper->Start();
}

void CDeskHostApp::ListenForCommands()
{
    // An empty path leaves m_commands null.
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

CDeskHostView* CDeskHostApp::View() const
{
    // Start makes only one of the three owners per call, so whichever exists answers. Before Start
    // the result is null.
    if (m_frameSurface != nullptr)
        return m_frameSurface->View();
    if (m_outputs != nullptr) {
        const std::vector<CDeskHostView*> views = m_outputs->Views();
        // Views follows the order of QGuiApplication::screens, so front is the first listed screen
        // that has a window; with no outputs the result is null.
        return views.empty() ? nullptr : views.front();
    }
    return m_shaper != nullptr ? m_shaper->View() : nullptr;
}

std::unique_ptr<CDeskHostView> CDeskHostApp::MakeView() const
{
    // Each call makes a fresh view that the caller owns. The flags are set before any native
    // window exists; callers then add their own flags or layer properties.
    auto view = std::make_unique<CDeskHostView>(m_profile.get(), m_paths.state, m_paths.autostart,
                                                m_paths.program);
    view->setWindowTitle(QStringLiteral("Glimmerbox Desktop"));
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    return view;
}

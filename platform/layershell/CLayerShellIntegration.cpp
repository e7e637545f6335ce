/*
 * Gives each Wayland window a shell role. Windows that name a desktop layer become wlr layer
 * surfaces; all other windows and all popups become xdg-shell surfaces. initialize binds both
 * globals through the display's registry listener and fails only when the layer shell is missing.
 * createShellSurface turns the window's layer, keyboard, anchor, margin and size properties into a
 * CLayerSurface::Role. Both bound globals are destroyed along with the integration.
 */
#include "platform/layershell/CLayerShellIntegration.h"

#include "platform/layershell/CLayerSurface.h"
#include "platform/layershell/CXdgShellSurface.h"
#include "platform/layershell/LayerShell.h"
#include "platform/layershell/LayerShellLog.h"
#include "wayland-wlr-layer-shell-unstable-v1-client-protocol.h"
#include "wayland-xdg-shell-client-protocol.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <QWindow>

namespace {

// The anchor bits of the window's kAnchorsProperty; 0 (every edge) without it.
uint32_t AnchorsOf(const QWindow& window)
{
    // A missing property or an empty list gives 0. Unknown edge names are logged and skipped.
    // Example: {kAnchorTop, kAnchorLeft} gives TOP|LEFT.
    uint32_t anchors = 0;
    const QStringList edges = window.property(kAnchorsProperty).toStringList();
    for (const QString& edge : edges) {
        if (edge == QLatin1String(kAnchorTop))
            anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP;
        else if (edge == QLatin1String(kAnchorBottom))
            anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
        else if (edge == QLatin1String(kAnchorLeft))
            anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT;
        else if (edge == QLatin1String(kAnchorRight))
            anchors |= ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
        else
            qCWarning(lcLayerShell) << "No such layer-surface anchor:" << edge;
    }
    return anchors;
}

// The newest versions this integration speaks; a compositor may offer older.
constexpr uint32_t kLayerShellVersion = 4;
// Each global is bound at the lower of the compositor's offer and these versions. Example: an
// offer of 5 for the layer shell is bound as 4.
constexpr uint32_t kXdgBaseVersion = 2;

// A compositor pings xdg_wm_base clients and may treat one that never answers as unresponsive, so
// each ping gets a pong here.
void OnPing(void*, xdg_wm_base* base, uint32_t serial)
{
    xdg_wm_base_pong(base, serial);
}

const xdg_wm_base_listener kXdgBaseListener = {OnPing};

} // namespace

// Each pointer is set only when OnGlobal bound that global, so an interface the compositor never
// offered is not destroyed.
CLayerShellIntegration::~CLayerShellIntegration()
{
    if (m_pLayerShell != nullptr)
        zwlr_layer_shell_v1_destroy(m_pLayerShell);
    if (m_pXdgBase != nullptr)
        xdg_wm_base_destroy(m_pXdgBase);
}

bool CLayerShellIntegration::initialize(QtWaylandClient::QWaylandDisplay* display)
{
    // The display hands the globals it knows already to a new listener.
    display->addRegistryListener(&CLayerShellIntegration::OnGlobal, this);
    // This check is valid right after adding the listener, because the globals already known have
    // been delivered by then.
    if (m_pLayerShell == nullptr) {
        qCWarning(lcLayerShell) << "The compositor offers no zwlr_layer_shell_v1";
        return false;
    }
    // Without xdg_wm_base, layer surfaces still work, but createShellSurface returns null for
    // every other window.
    if (m_pXdgBase == nullptr)
        qCWarning(lcLayerShell) << "The compositor offers no xdg_wm_base: no menus";
    return true;
}

void CLayerShellIntegration::OnGlobal(void* data, wl_registry* registry, uint32_t id,
                                      const QString& interface, uint32_t version)
{
    auto* self = static_cast<CLayerShellIntegration*>(data);
    // The null checks keep the first global of each interface if the compositor advertises more
    // than one.
    if (interface == QLatin1String(zwlr_layer_shell_v1_interface.name) &&
        self->m_pLayerShell == nullptr) {
        self->m_pLayerShell = static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
            registry, id, &zwlr_layer_shell_v1_interface, qMin(version, kLayerShellVersion)));
    } else if (interface == QLatin1String(xdg_wm_base_interface.name) &&
               self->m_pXdgBase == nullptr) {
        self->m_pXdgBase = static_cast<xdg_wm_base*>(
            wl_registry_bind(registry, id, &xdg_wm_base_interface, qMin(version, kXdgBaseVersion)));
        // The ping listener is attached right after binding, so that pings on the new object are
        // answered.
        xdg_wm_base_add_listener(self->m_pXdgBase, &kXdgBaseListener, self);
    }
}

QtWaylandClient::QWaylandShellSurface*
CLayerShellIntegration::createShellSurface(QtWaylandClient::QWaylandWindow* window)
{
    const QWindow* qwindow = window->window();
    const bool popup = qwindow->type() == Qt::Popup || qwindow->type() == Qt::ToolTip;
    const QString layer = qwindow->property(kLayerProperty).toString();
    // Popups and tooltips always take the xdg path, even if they carry a layer property, and so do
    // windows with no layer.
    if (!popup && !layer.isEmpty()) {
        const QString keyboard = qwindow->property(kKeyboardProperty).toString();
        CLayerSurface::Role role;
        // Any layer name other than the bottom and overlay names, including an unknown one, gives
        // the background layer. Any other keyboard value keeps the Role's default.
        role.layer = ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND;
        if (layer == QLatin1String(kBottomLayer))
            role.layer = ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM;
        else if (layer == QLatin1String(kOverlayLayer))
            role.layer = ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY;
        if (keyboard == QLatin1String(kKeyboardExclusive))
            role.keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE;
        else if (keyboard == QLatin1String(kKeyboardOnDemand))
            role.keyboard = ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND;
        role.name =
            role.layer == ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY ? kOverlayNamespace : kLayerNamespace;
        role.anchors = AnchorsOf(*qwindow);
        // If either property is missing, the conversion gives default QMargins or QSize values.
        role.margins = qwindow->property(kMarginsProperty).value<QMargins>();
        role.size = qwindow->property(kSizeProperty).toSize();
        return new CLayerSurface(m_pLayerShell, window, role);
    }
    if (m_pXdgBase == nullptr)
        return nullptr;
    return new CXdgShellSurface(m_pXdgBase, window);
}

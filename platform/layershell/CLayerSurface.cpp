#include "platform/layershell/CLayerSurface.h"

#include "platform/layershell/LayerShellLog.h"
#include "wayland-wlr-layer-shell-unstable-v1-client-protocol.h"

#include <QtWaylandClient/private/qwaylandscreen_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <QWindow>

const zwlr_layer_surface_v1_listener CLayerSurface::kListener = {&CLayerSurface::OnConfigure,
                                                                 &CLayerSurface::OnClosed};

CLayerSurface::CLayerSurface(zwlr_layer_shell_v1* shell, QtWaylandClient::QWaylandWindow* window,
                             const Role& role)
    : QWaylandShellSurface(window)
{
    // The window's screen picks the output; without one the compositor
    // places it on the output it chooses.
    QtWaylandClient::QWaylandScreen* screen = window->waylandScreen();
    wl_output* output = screen != nullptr ? screen->output() : nullptr;
    m_pSurface =
        zwlr_layer_shell_v1_get_layer_surface(shell, wlSurface(), output, role.layer, role.name);
    zwlr_layer_surface_v1_add_listener(m_pSurface, &kListener, this);
    const uint32_t anchors = role.anchors != 0 ? role.anchors
                                               : ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
    zwlr_layer_surface_v1_set_anchor(m_pSurface, anchors);
    zwlr_layer_surface_v1_set_margin(m_pSurface, role.margins.top(), role.margins.right(),
                                     role.margins.bottom(), role.margins.left());
    // The desktop lies under the panels rather than beside them.
    zwlr_layer_surface_v1_set_exclusive_zone(m_pSurface, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_pSurface, role.keyboard);
    // Along an axis anchored at both ends, 0 leaves the size to the compositor.
    zwlr_layer_surface_v1_set_size(m_pSurface, uint32_t(qMax(0, role.size.width())),
                                   uint32_t(qMax(0, role.size.height())));
}

CLayerSurface::~CLayerSurface()
{
    zwlr_layer_surface_v1_destroy(m_pSurface);
}

void CLayerSurface::AttachPopup(xdg_popup* popup)
{
    zwlr_layer_surface_v1_get_popup(m_pSurface, popup);
}

void CLayerSurface::applyConfigure()
{
    window()->resizeFromApplyConfigure(m_pendingSize);
}

void CLayerSurface::OnConfigure(void* data, zwlr_layer_surface_v1* surface, uint32_t serial,
                                uint32_t width, uint32_t height)
{
    auto* self = static_cast<CLayerSurface*>(data);
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    self->m_pendingSize = QSize(int(width), int(height));
    if (!self->m_bConfigured) {
        // Nothing may be drawn before the first size: the window is exposed
        // only now.
        self->m_bConfigured = true;
        self->applyConfigure();
        self->window()->handleExpose(QRect(QPoint(), self->m_pendingSize));
    } else {
        // A later size waits until the window is not in the middle of a frame.
        self->window()->applyConfigureWhenPossible();
    }
}

void CLayerSurface::OnClosed(void* data, zwlr_layer_surface_v1*)
{
    // The compositor took the surface back, as when its output went away.
    auto* self = static_cast<CLayerSurface*>(data);
    qCInfo(lcLayerShell) << "The compositor closed the layer surface of"
                         << self->window()->window()->title();
    self->window()->window()->close();
}

#include "platform/layershell/CXdgShellSurface.h"

#include "platform/layershell/CLayerSurface.h"
#include "wayland-xdg-shell-client-protocol.h"

#include <QtWaylandClient/private/qwaylanddisplay_p.h>
#include <QtWaylandClient/private/qwaylandinputdevice_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <QWindow>

// The events of later versions than the one bound are never sent.
const xdg_surface_listener CXdgShellSurface::kSurfaceListener = {
    &CXdgShellSurface::OnSurfaceConfigure};
const xdg_toplevel_listener CXdgShellSurface::kToplevelListener = {
    &CXdgShellSurface::OnToplevelConfigure, &CXdgShellSurface::OnToplevelClose, nullptr, nullptr};
const xdg_popup_listener CXdgShellSurface::kPopupListener = {
    &CXdgShellSurface::OnPopupConfigure, &CXdgShellSurface::OnPopupDone, nullptr};

CXdgShellSurface::CXdgShellSurface(xdg_wm_base* base, QtWaylandClient::QWaylandWindow* window)
    : QWaylandShellSurface(window), m_pSurface(xdg_wm_base_get_xdg_surface(base, wlSurface()))
{
    xdg_surface_add_listener(m_pSurface, &kSurfaceListener, this);
    const Qt::WindowType type = window->window()->type();
    QtWaylandClient::QWaylandWindow* parent = window->transientParent();
    if ((type == Qt::Popup || type == Qt::ToolTip) && parent != nullptr &&
        parent->shellSurface() != nullptr) {
        MakePopup(base, parent);
        return;
    }
    m_pToplevel = xdg_surface_get_toplevel(m_pSurface);
    xdg_toplevel_add_listener(m_pToplevel, &kToplevelListener, this);
    setTitle(window->window()->title());
    // Before the first commit: a tiling compositor decides when it maps the
    // window whether to float it, and floats one whose minimum size is its
    // maximum (a dialog of fixed size) instead of stretching it over the
    // output.
    propagateSizeHints();
}

CXdgShellSurface::~CXdgShellSurface()
{
    if (m_pPopup != nullptr)
        xdg_popup_destroy(m_pPopup);
    if (m_pToplevel != nullptr)
        xdg_toplevel_destroy(m_pToplevel);
    xdg_surface_destroy(m_pSurface);
}

void CXdgShellSurface::MakePopup(xdg_wm_base* base, QtWaylandClient::QWaylandWindow* parent)
{
    // Qt places a popup in global coordinates; the compositor wants it
    // relative to its parent, and moves it back onto the output if it would
    // stick out.
    const QRect place = window()->geometry();
    const QPoint offset = place.topLeft() - parent->geometry().topLeft();
    xdg_positioner* positioner = xdg_wm_base_create_positioner(base);
    xdg_positioner_set_size(positioner, qMax(place.width(), 1), qMax(place.height(), 1));
    xdg_positioner_set_anchor_rect(positioner, offset.x(), offset.y(), 1, 1);
    xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
    xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
    xdg_positioner_set_constraint_adjustment(positioner,
                                             XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X |
                                                 XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
    // A layer surface takes its popups itself: the popup is made without a
    // parent and handed to it before the first commit.
    auto* layer = qobject_cast<CLayerSurface*>(parent->shellSurface());
    auto* xdgParent = qobject_cast<CXdgShellSurface*>(parent->shellSurface());
    m_pPopup = xdg_surface_get_popup(
        m_pSurface, xdgParent != nullptr ? xdgParent->m_pSurface : nullptr, positioner);
    xdg_positioner_destroy(positioner);
    xdg_popup_add_listener(m_pPopup, &kPopupListener, this);
    if (layer != nullptr)
        layer->AttachPopup(m_pPopup);
    // A menu takes the pointer and keyboard while it is open, as it does
    // elsewhere; a click outside it closes it.
    QtWaylandClient::QWaylandDisplay* display = window()->display();
    if (window()->window()->type() == Qt::Popup && display->lastInputDevice() != nullptr)
        xdg_popup_grab(m_pPopup, display->lastInputDevice()->wl_seat(), display->lastInputSerial());
}

void CXdgShellSurface::applyConfigure()
{
    if (!m_pendingSize.isEmpty())
        window()->resizeFromApplyConfigure(m_pendingSize);
}

void CXdgShellSurface::setTitle(const QString& title)
{
    if (m_pToplevel != nullptr)
        xdg_toplevel_set_title(m_pToplevel, title.toUtf8().constData());
}

void CXdgShellSurface::propagateSizeHints()
{
    if (m_pToplevel == nullptr)
        return;
    // The sizes are the surface's, title bar included.
    const QMargins frame = window()->frameMargins();
    const QSize min = window()->windowMinimumSize().expandedTo(QSize(0, 0));
    const QSize max = window()->windowMaximumSize().expandedTo(min);
    // 0 is the protocol's "no limit".
    const auto limit = [](int extent, int grown) { return extent >= QWINDOWSIZE_MAX ? 0 : grown; };
    const QSize minSurface = min.grownBy(frame);
    const QSize maxSurface = max.grownBy(frame);
    xdg_toplevel_set_min_size(m_pToplevel, minSurface.width(), minSurface.height());
    xdg_toplevel_set_max_size(m_pToplevel, limit(max.width(), maxSurface.width()),
                              limit(max.height(), maxSurface.height()));
}

bool CXdgShellSurface::move(QtWaylandClient::QWaylandInputDevice* device)
{
    if (m_pToplevel == nullptr || device == nullptr)
        return false;
    xdg_toplevel_move(m_pToplevel, device->wl_seat(), device->serial());
    return true;
}

void CXdgShellSurface::OnSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial)
{
    auto* self = static_cast<CXdgShellSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (!self->m_bConfigured) {
        self->m_bConfigured = true;
        self->applyConfigure();
        self->window()->handleExpose(QRect(QPoint(), self->window()->geometry().size()));
    } else {
        self->window()->applyConfigureWhenPossible();
    }
}

void CXdgShellSurface::OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height,
                                           wl_array*)
{
    // A size of 0 leaves it to the window.
    static_cast<CXdgShellSurface*>(data)->m_pendingSize = QSize(width, height);
}

void CXdgShellSurface::OnToplevelClose(void* data, xdg_toplevel*)
{
    static_cast<CXdgShellSurface*>(data)->window()->window()->close();
}

void CXdgShellSurface::OnPopupConfigure(void*, xdg_popup*, int32_t, int32_t, int32_t, int32_t)
{
    // The popup keeps the size Qt gave it; where the compositor put it is
    // the compositor's business.
}

void CXdgShellSurface::OnPopupDone(void* data, xdg_popup*)
{
    // The compositor dismissed the menu (a click elsewhere).
    static_cast<CXdgShellSurface*>(data)->window()->window()->close();
}

#pragma once

#include <QSize>
#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

struct wl_array;
struct xdg_popup;
struct xdg_popup_listener;
struct xdg_surface;
struct xdg_surface_listener;
struct xdg_toplevel;
struct xdg_toplevel_listener;
struct xdg_wm_base;

// A window that is not on a desktop layer, through xdg-shell: a popup (a
// menu) of its transient parent, be that a layer surface or another popup,
// or else an ordinary top-level window.
class CXdgShellSurface : public QtWaylandClient::QWaylandShellSurface
{
    Q_OBJECT
public:
    CXdgShellSurface(xdg_wm_base* base, QtWaylandClient::QWaylandWindow* window);
    ~CXdgShellSurface() override;

    bool isExposed() const override { return m_bConfigured; }
    void applyConfigure() override;
    void setTitle(const QString& title) override;
    // Hands the window's minimum and maximum size on to the compositor.
    void propagateSizeHints() override;
    // A top-level window draws its own title bar, through Qt's decoration:
    // this protocol leaves the frame to the client.
    bool wantsDecorations() const override { return m_pToplevel != nullptr; }
    // A drag on that title bar moves the window.
    bool move(QtWaylandClient::QWaylandInputDevice* device) override;

private:
    void MakePopup(xdg_wm_base* base, QtWaylandClient::QWaylandWindow* parent);

    static void OnSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial);
    static void OnToplevelConfigure(void* data, xdg_toplevel* toplevel, int32_t width,
                                    int32_t height, wl_array* states);
    static void OnToplevelClose(void* data, xdg_toplevel* toplevel);
    static void OnPopupConfigure(void* data, xdg_popup* popup, int32_t x, int32_t y, int32_t width,
                                 int32_t height);
    static void OnPopupDone(void* data, xdg_popup* popup);
    static const xdg_surface_listener kSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const xdg_popup_listener kPopupListener;

    xdg_surface* m_pSurface;
    xdg_toplevel* m_pToplevel = nullptr;
    xdg_popup* m_pPopup = nullptr;
    bool m_bConfigured = false;
    QSize m_pendingSize; // empty: the window's own
};

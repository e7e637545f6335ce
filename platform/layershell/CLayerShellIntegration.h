#pragma once

#include <QtWaylandClient/private/qwaylandshellintegration_p.h>

struct wl_registry;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;

// Puts the windows that ask for a desktop layer (the kLayerProperty
// property) on it as wlr layer surfaces, each on its window's output; every
// other window, and every popup, is an xdg-shell surface, so that menus and
// an odd dialog still work. Needs the compositor's zwlr_layer_shell_v1.
class CLayerShellIntegration : public QtWaylandClient::QWaylandShellIntegration
{
public:
    CLayerShellIntegration() = default;
    ~CLayerShellIntegration() override;

    bool initialize(QtWaylandClient::QWaylandDisplay* display) override;
    QtWaylandClient::QWaylandShellSurface*
    createShellSurface(QtWaylandClient::QWaylandWindow* window) override;

private:
    static void OnGlobal(void* data, wl_registry* registry, uint32_t id, const QString& interface,
                         uint32_t version);

    zwlr_layer_shell_v1* m_pLayerShell = nullptr;
    xdg_wm_base* m_pXdgBase = nullptr;
};

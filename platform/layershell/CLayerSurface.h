#pragma once

#include <QMargins>
#include <QSize>
#include <QtWaylandClient/private/qwaylandshellsurface_p.h>

struct xdg_popup;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;
struct zwlr_layer_surface_v1_listener;

// A window as a layer surface on its window's output: by default over the
// whole output and sized by the compositor, or where its role's anchors,
// margins and size put it; lying under the panels rather than beside them,
// and taking the keyboard only when its role asks for it.
class CLayerSurface : public QtWaylandClient::QWaylandShellSurface
{
    Q_OBJECT
public:
    struct Role
    {
        uint32_t layer = 0;    // a zwlr_layer_shell_v1 layer
        uint32_t keyboard = 0; // a zwlr_layer_surface_v1 keyboard interactivity; 0 is none
        const char* name = ""; // the namespace the compositor's rules see
        uint32_t anchors = 0;  // zwlr_layer_surface_v1 anchor bits; 0 is every edge
        QMargins margins;      // from the anchored edges, in logical pixels
        QSize size;            // in logical pixels; 0 lets the compositor size an axis
    };

    CLayerSurface(zwlr_layer_shell_v1* shell, QtWaylandClient::QWaylandWindow* window,
                  const Role& role);
    ~CLayerSurface() override;

    // Makes `popup`, an xdg popup made without a parent, a popup of this
    // surface; the compositor ends a client whose popup has no parent.
    void AttachPopup(xdg_popup* popup);

    bool isExposed() const override { return m_bConfigured; }
    void applyConfigure() override;

private:
    static void OnConfigure(void* data, zwlr_layer_surface_v1* surface, uint32_t serial,
                            uint32_t width, uint32_t height);
    static void OnClosed(void* data, zwlr_layer_surface_v1* surface);
    static const zwlr_layer_surface_v1_listener kListener;

    zwlr_layer_surface_v1* m_pSurface;
    bool m_bConfigured = false;
    QSize m_pendingSize;
};

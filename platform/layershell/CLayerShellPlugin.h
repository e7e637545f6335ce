#pragma once

#include <QtWaylandClient/private/qwaylandshellintegrationplugin_p.h>

// The plugin Qt's Wayland client loads for QT_WAYLAND_SHELL_INTEGRATION
// "glimmerbox-layer-shell". It is built against one Qt release's private
// API and refuses any other Qt, rather than crash in it.
class CLayerShellPlugin : public QtWaylandClient::QWaylandShellIntegrationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandShellIntegrationFactoryInterface_iid FILE "layershell.json")
public:
    QtWaylandClient::QWaylandShellIntegration* create(const QString& key,
                                                      const QStringList& paramList) override;
};

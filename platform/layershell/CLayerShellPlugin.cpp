#include "platform/layershell/CLayerShellPlugin.h"

#include "platform/layershell/CLayerShellIntegration.h"
#include "platform/layershell/LayerShellLog.h"

#include <cstring>

QtWaylandClient::QWaylandShellIntegration* CLayerShellPlugin::create(const QString&,
                                                                     const QStringList&)
{
    // Qt loads a plugin built for an older patch release of the same minor
    // release; the private classes this one uses may differ there.
    if (std::strcmp(qVersion(), QT_VERSION_STR) != 0) {
        qCWarning(lcLayerShell) << "The layer-shell plugin was built for Qt" << QT_VERSION_STR
                                << "and cannot run in Qt" << qVersion();
        return nullptr;
    }
    return new CLayerShellIntegration;
}

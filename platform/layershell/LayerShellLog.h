#pragma once

#include <QLoggingCategory>

// What the layer-shell integration could not do ("glimmerbox.layershell").
Q_DECLARE_LOGGING_CATEGORY(lcLayerShell)

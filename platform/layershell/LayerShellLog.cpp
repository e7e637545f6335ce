/*
 * Defines the logging category for layer-shell integration failures.
 */
#include "platform/layershell/LayerShellLog.h"

Q_LOGGING_CATEGORY(lcLayerShell, "glimmerbox.layershell")

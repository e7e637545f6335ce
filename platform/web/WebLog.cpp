/*
 * Defines the logging category used by the web code's warnings.
 */
#include "platform/web/WebLog.h"

Q_LOGGING_CATEGORY(lcWeb, "glimmerbox.platform.web")

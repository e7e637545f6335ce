/*
 * Defines the Active Desktop log category, with all its levels enabled by default.
 */
#include "platform/activedesktop/ActiveDesktopLog.h"

Q_LOGGING_CATEGORY(lcActiveDesktop, "glimmerbox.platform.activedesktop")

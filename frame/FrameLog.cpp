/*
 * Defines the frame log category, with messages below warning level off by default.
 */
#include "frame/FrameLog.h"

Q_LOGGING_CATEGORY(lcFrame, "glimmerbox.frame", QtWarningMsg)

/*
 * Defines the logging category that the settings store writes under.
 */
#include "wizard/app/StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "glimmerbox.store")

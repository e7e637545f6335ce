/*
 * Defines the category that the settings store's warnings are logged under.
 */
#include "wizard/store/StoreLog.h"

Q_LOGGING_CATEGORY(lcStore, "glimmerbox.store")

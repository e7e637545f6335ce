#include "deskhost/DeskHostLog.h"

Q_LOGGING_CATEGORY(lcDeskHost, "glimmerbox.deskhost")

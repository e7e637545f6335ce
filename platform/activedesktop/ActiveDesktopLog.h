#pragma once

#include <QLoggingCategory>

// Why the Active Desktop did not apply a change: the state file that could
// not be saved, the host that did not start ("glimmerbox.platform.activedesktop").
Q_DECLARE_LOGGING_CATEGORY(lcActiveDesktop)

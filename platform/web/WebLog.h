#pragma once

#include <QLoggingCategory>

// What the web engine's stand-ins could not do: a resource of the library
// that could not be served, a session where the desktop host cannot run
// ("glimmerbox.platform.web").
Q_DECLARE_LOGGING_CATEGORY(lcWeb)

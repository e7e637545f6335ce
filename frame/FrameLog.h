#pragma once

#include <QLoggingCategory>

// The pages a sheet shows ("glimmerbox.frame", info level, off by default):
// lets an outside check see that a program reached its first page.
Q_DECLARE_LOGGING_CATEGORY(lcFrame)

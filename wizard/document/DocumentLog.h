#pragma once

#include <QLoggingCategory>

// Failures to read or write lastrn.dat, with the file and the reason
// ("glimmerbox.document").
Q_DECLARE_LOGGING_CATEGORY(lcDocument)

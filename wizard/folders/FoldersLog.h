#pragma once

#include <QLoggingCategory>

// Failures to read or write a folder list, with the file and the reason
// ("glimmerbox.folders").
Q_DECLARE_LOGGING_CATEGORY(lcFolders)

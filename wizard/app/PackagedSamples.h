#pragma once

#include <QString>

// The folder of the sample pictures a system-wide install shares among its
// users, found from the program folder `programFolder` (ending in '/').
QString PackagedSamplesFolder(const QString& programFolder);

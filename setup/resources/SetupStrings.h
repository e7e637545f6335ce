#pragma once

#include <QString>

// The installer's string table, keyed by the numbers of SetupIds.h. A number
// that is not in the table gives empty text.
QString LoadSetupString(int id);

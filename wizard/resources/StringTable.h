#pragma once

#include <QString>

// The wizard's string table, keyed by the numbers of ResourceIds.h. A number
// that is not in the table gives empty text.
QString LoadString(int id);

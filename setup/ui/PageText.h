#pragma once

#include <QString>

namespace setup {

// A string of the installer's table as a text box shows it: the table keeps
// the line breaks of the old edit controls, carriage return and line feed.
QString BoxText(const QString& text);

} // namespace setup

#pragma once

#include <QSize>

class QFont;

// Dialog layouts are given in dialog units: a quarter of the font's average
// character width across, an eighth of its height down. Converting through
// the font keeps the pages in proportion at every font size and screen scale.
QSize DluToPixels(const QFont& font, int dluX, int dluY);

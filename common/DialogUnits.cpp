/*
 * Converts dialog units to pixels from the font's measured average character width and its height.
 */
#include "common/DialogUnits.h"

#include <QFontMetrics>

QSize DluToPixels(const QFont& font, int dluX, int dluY)
{
    const QFontMetrics metrics(font);
    static const QString sample =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 26 letter pairs, rounded: an advance of 364 gives 14, then 7.
    const int baseX = (metrics.horizontalAdvance(sample) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QSize(dluX * baseX / 4, dluY * baseY / 8);
}

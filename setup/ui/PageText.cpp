/*
 * Replaces each carriage return and line feed pair with one line feed.
 */
#include "setup/ui/PageText.h"

namespace setup {

QString BoxText(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace setup

#include "setup/ui/PageText.h"

QString BoxText(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

/*
 * Describes screens as JSON for Qt's offscreen platform plugin and points QT_QPA_PLATFORM at that
 * file, so an application object made later starts with those screens.
 */
#include "tests/support/OffscreenScreens.h"

#include "tests/support/FileBytes.h"

#include <QByteArray>

bool UseOffscreenScreens(const QString& configFile, std::initializer_list<COffscreenScreen> screens)
{
    QByteArray list;
    for (const COffscreenScreen& screen : screens) {
        if (!list.isEmpty())
            list += ", ";
        list += QStringLiteral("{\"name\": \"%1\", \"x\": %2, \"y\": 0, \"width\": %3, "
                               "\"height\": %4, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                               "\"dpr\": %5}")
                    .arg(QLatin1String(screen.name))
                    .arg(screen.x)
                    .arg(screen.width)
                    .arg(screen.height)
                    .arg(screen.dpr)
                    .toUtf8();
    }
    if (!WriteAll(configFile, "{\"screens\": [" + list + "]}"))
        return false;
    // The variable is read when the application object loads its platform, which is why this must
    // run before it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configFile.toLocal8Bit());
    return true;
}

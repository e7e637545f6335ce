#include "tests/support/OffscreenScreens.h"

#include "tests/support/FileBytes.h"

bool UseOffscreenScreens(const QString& configFile, const QByteArray& screens)
{
    if (!WriteAll(configFile, "{\"screens\": " + screens + "}"))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configFile.toLocal8Bit());
    return true;
}

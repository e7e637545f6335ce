/*
 * Switches both the web views and the engine to software drawing when the DRI folder has no render
 * node, or when LIBGL_ALWAYS_SOFTWARE holds a nonzero number.
 */
#include "deskhost/HostDrawing.h"

#include "deskhost/EngineFlags.h"
#include "platform/web/WebPreviews.h"

#include <QDir>

bool HasGraphicsHardware(const QString& driFolder)
{
    // An unset or non-numeric value reads as 0 and does not force software.
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return false;
    return !QDir(driFolder)
                .entryList({QStringLiteral("renderD*")}, QDir::Files | QDir::System)
                .isEmpty();
}

void ChooseHostDrawing()
{
    if (HasGraphicsHardware())
        return;
    UseSoftwareWebViews();
    AddEngineFlag(QByteArrayLiteral("--disable-gpu"));
}

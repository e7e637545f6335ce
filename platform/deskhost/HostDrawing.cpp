/*
 * Switches the host's web views to software drawing when no graphics hardware is found.
 */
#include "platform/deskhost/HostDrawing.h"

#include "platform/web/WebPreviews.h"

#include <QByteArray>
#include <QDir>

bool HasGraphicsHardware(const QString& driFolder)
{
    // A nonzero LIBGL_ALWAYS_SOFTWARE forces software drawing; otherwise any render node in the
    // folder counts as hardware.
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
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The flag is appended only once, after any flags already set.
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
}

/*
 * Finds the running program's folder through the /proc/self/exe link, and selects the xcb platform
 * only when none was chosen and an X display is set.
 */
#include "common/ProgramFolder.h"

#include <QFileInfo>

QString GetProgramFolder()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const int slash = exe.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    return exe.left(slash + 1);
}

void PreferX11Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

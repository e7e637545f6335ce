/*
 * Runs a program, waits up to a minute, and returns its trimmed standard output, or a null string
 * if it does not finish, crashes or exits nonzero.
 */
#include "tests/desktopwallpaper/BackendCheck.h"

#include <QProcess>

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QString();
    // Empty but not null: the tool ran.
    const QString output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    return output.isNull() ? QStringLiteral("") : output;
}

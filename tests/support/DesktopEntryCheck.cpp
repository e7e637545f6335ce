/*
 * Runs the desktop-file-validate tool on one file and returns its standard output and error
 * together with the exit code, or an empty string when it exits 0 and says nothing.
 */
#include "tests/support/DesktopEntryCheck.h"

#include <QProcess>

QString ValidateDesktopEntry(const QString& path, bool& ran)
{
    QProcess process;
    process.start(QStringLiteral("desktop-file-validate"), {path});
    ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    const QString said =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitCode() == 0 && said.trimmed().isEmpty()
               ? QString()
               : said + QStringLiteral(" (exit %1)").arg(process.exitCode());
}

/*
 * Finds the configuration profile pcmanfm's desktop runs with, from the command lines of this
 * user's processes. UserCommandLines reads each process's NUL-separated cmdline under the proc
 * folder. PcmanfmProfileOf takes the first `pcmanfm --desktop` among them and pulls out its
 * profile option, falling back to "default".
 */
#include "platform/desktopwallpaper/PcmanfmProfile.h"

#include "common/UserProcesses.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
const QString kDefaultProfile = QStringLiteral("default");

// The profile option in each of the forms GLib's option parser takes.
QString ProfileArgument(const QStringList& arguments)
{
    // Index 0 is the program, so scanning starts at 1. The accepted forms are "--profile=LXDE",
    // "-pLXDE", "--profile LXDE" and "-p LXDE". A final "--profile" with nothing after it finds
    // nothing.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--profile=")))
            return argument.mid(int(qstrlen("--profile=")));
        if (argument.startsWith(QLatin1String("-p")) && argument.size() > 2)
            return argument.mid(2);
        if ((argument == QLatin1String("--profile") || argument == QLatin1String("-p")) &&
            i + 1 < arguments.size())
            return arguments.at(i + 1);
    }
    return QString();
}
} // namespace

QString PcmanfmProfileOf(const QList<QStringList>& commandLines)
{
    for (const QStringList& arguments : commandLines) {
        // Only the file name of the first argument is compared, so "/usr/bin/pcmanfm" matches and
        // "pcmanfm-qt" does not.
        if (arguments.isEmpty() ||
            QFileInfo(arguments.constFirst()).fileName() != QLatin1String("pcmanfm") ||
            !arguments.contains(QLatin1String("--desktop")))
            continue;
        const QString profile = ProfileArgument(arguments);
        // An option that is present but empty, such as "--profile=", also falls back to "default".
        return profile.isEmpty() ? kDefaultProfile : profile;
    }
    return kDefaultProfile;
}

QList<QStringList> UserCommandLines(const QString& procFolder)
{
    QList<QStringList> commandLines;
    for (const qint64 pid : UserProcessIds(procFolder, getuid())) {
        // A process that ended meanwhile, or one we may not look at, is
        // simply not listed.
        QFile file(procFolder + QLatin1Char('/') + QString::number(pid) +
                   QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        // Dropping empty pieces removes the one after the final NUL, and any empty argument with
        // it.
        for (const QByteArray& argument : file.readAll().split('\0'))
            if (!argument.isEmpty())
                arguments.append(QString::fromLocal8Bit(argument));
        if (!arguments.isEmpty())
            commandLines.append(arguments);
    }
    return commandLines;
}

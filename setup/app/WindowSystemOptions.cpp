/*
 * Separates setup's own command line from the options that Qt's application object takes, and
 * judges whether a window could be shown. WithoutWindowSystemOptions walks the arguments once. It
 * keeps the first argument and every non-option. It drops Qt's value options together with the
 * argument after them, and drops Qt's stand-alone and '='-joined options. Any other argument
 * starting with '-' is kept for setup's parser to accept or refuse. HasDisplay looks at the
 * environment before the arguments.
 */
#include "setup/app/WindowSystemOptions.h"

#include <QProcessEnvironment>

namespace {
// Qt's options that take the next argument as their value.
const QStringList kValueOptions{QStringLiteral("-platform"),
                                QStringLiteral("-platformpluginpath"),
                                QStringLiteral("-platformtheme"),
                                QStringLiteral("-plugin"),
                                QStringLiteral("-qwindowgeometry"),
                                QStringLiteral("-geometry"),
                                QStringLiteral("-qwindowtitle"),
                                QStringLiteral("-title"),
                                QStringLiteral("-qwindowicon"),
                                QStringLiteral("-icon"),
                                QStringLiteral("-session"),
                                QStringLiteral("-display"),
                                QStringLiteral("-name"),
                                QStringLiteral("-style"),
                                QStringLiteral("-stylesheet")};
// Qt's options that stand alone.
const QStringList kFlagOptions{QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                               QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                               QStringLiteral("-testability")};
// Qt's options that carry their value after '='.
const QStringList kJoinedOptions{QStringLiteral("-style="), QStringLiteral("-stylesheet="),
                                 QStringLiteral("-qmljsdebugger=")};

// Qt reads "--platform" as "-platform".
QString AsQtOption(const QString& argument)
{
    // Only a double dash loses a character: "--platform" becomes "-platform", while "-platform"
    // and plain values stay as they are.
    return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

bool IsJoinedOption(const QString& option)
{
    // Matched by prefix, so "-style=fusion" and "--stylesheet=a.qss" both count, but a bare
    // "-style" does not; it is a value option instead.
    for (const QString& prefix : kJoinedOptions) {
        if (option.startsWith(prefix))
            return true;
    }
    return false;
}
} // namespace

QStringList WithoutWindowSystemOptions(const QStringList& arguments)
{
    QStringList own;
    // For example, "setup --platform offscreen -reverse --target /opt" gives "setup --target
    // /opt". The extra ++i skips "offscreen", the flag drops out, and "--target" is kept as it was
    // written. A value option in the last place just ends the walk.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString option = AsQtOption(arguments.at(i));
        // The program's name comes first and is never an option.
        if (i == 0 || !option.startsWith(QLatin1Char('-')))
            own.append(arguments.at(i));
        else if (kValueOptions.contains(option))
            ++i;
        else if (!kFlagOptions.contains(option) && !IsJoinedOption(option))
            own.append(arguments.at(i));
    }
    return own;
}

bool HasDisplay(const QStringList& arguments, const QProcessEnvironment& environment)
{
    // One non-empty variable is enough. An empty one counts as unset.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!environment.value(QLatin1String(variable)).isEmpty())
            return true;
    }
    // Starts at 1 to pass over the program's name. The bound i + 1 < size counts "-platform" or
    // "-display" only when another argument follows as its value.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString option = AsQtOption(arguments.at(i));
        if (option == QLatin1String("-platform") || option == QLatin1String("-display"))
            return true;
    }
    return false;
}

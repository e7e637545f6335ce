/*
 * Shows the requested help and, if the viewer reports failure, tells the user in a message box.
 */
#include "platform/help/HelpRequest.h"

#include "platform/dialogs/IMessageBox.h"

#include <QString>

bool RequestHelp(IHelpViewer& help, IMessageBox& messages, HelpCommand command, quint32 topic)
{
    if (help.ShowHelp(command, topic))
        return true;
    messages.Show(QStringLiteral("Failed to launch help."));
    return false;
}

#pragma once

#include "platform/help/IHelpViewer.h"

class IMessageBox;

// Asks the help for a topic and tells the user when the help cannot be opened.
bool RequestHelp(IHelpViewer& help, IMessageBox& messages, HelpCommand command, quint32 topic);

#pragma once

#include <QString>

namespace setup {

// What the user chose on the installer's pages, and what the pages found,
// for the pages after them.
struct CSetupChoices
{
    // The folder to install into, as the folder page shows it.
    QString folder;
    // Why the session cannot run the desktop host, as the session check said;
    // the problem page shows it.
    QString noDesktopReason;
};

} // namespace setup

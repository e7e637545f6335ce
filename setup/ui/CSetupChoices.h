#pragma once

#include <QString>

namespace setup {

// What the user chose on the installer's pages, for the pages after them.
struct CSetupChoices
{
    // The folder to install into, as the folder page shows it.
    QString folder;
};

} // namespace setup

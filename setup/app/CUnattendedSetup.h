#pragma once

#include <QString>

class QTextStream;

namespace setup {

// Installs without a window, for scripts and tests: every step and the
// outcome are printed. The session is not asked whether the desktop host
// can run there, since a script may install for a later desktop session.
class CUnattendedSetup
{
public:
    // Installs from the program folder into `target`; 0 when everything was
    // installed, 1 otherwise.
    static int Run(const QString& target, QTextStream& out);
};

} // namespace setup

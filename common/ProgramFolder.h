#pragma once

#include <QString>

// The folder of the running program file, ending in '/'. Empty when the
// program file cannot be named.
QString GetProgramFolder();

// Both programs need global window positions, which only X11 reports and
// accepts; call before the application object is built.
void PreferX11Platform();

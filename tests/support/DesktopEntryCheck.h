#pragma once

#include <QString>

// Runs desktop-file-validate; its complaints, or empty when it accepts.
QString ValidateDesktopEntry(const QString& path, bool& ran);

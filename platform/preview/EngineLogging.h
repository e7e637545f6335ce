#pragma once

// The web engine reports its whole set-up (a block of some twenty-five lines
// under qt.webenginecontext) and, where the session offers it no OpenGL,
// that it found no graphics backend, every time a program starts it. Neither
// says anything a user can act on: the programs start quiet, unless the user
// has chosen what Qt logs (QT_LOGGING_RULES or QT_LOGGING_CONF), and then
// every line shows as asked.

#include <QProcessEnvironment>
#include <QString>

// The filter rules (as QLoggingCategory::setFilterRules takes them) the
// programs start with in `environment`; empty when the user has chosen rules.
QString QuietEngineLogRules(const QProcessEnvironment& environment);

// True for the engine's line about a missing graphics backend, which it logs
// without a category of its own, so no rule can single it out.
bool IsEngineBackendNotice(QtMsgType type, const char* category, const QString& message);

// Applies QuietEngineLogRules for this process's environment and, when it
// gives rules, drops the backend notice too. Call once, before the
// application object exists.
void QuietEngineLogging();

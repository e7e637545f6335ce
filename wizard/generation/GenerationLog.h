#pragma once

#include <QLoggingCategory>

// Failures of the page generation and the desktop update, with the step and
// the file, so that a failed Finish leaves a trace ("glimmerbox.generation").
Q_DECLARE_LOGGING_CATEGORY(lcGeneration)

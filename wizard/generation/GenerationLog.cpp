/*
 * Defines the shared logging category, so each failed step leaves a trace.
 */
#include "wizard/generation/GenerationLog.h"

Q_LOGGING_CATEGORY(lcGeneration, "glimmerbox.generation")

/*
 * Defines the document logging category once, for every file that includes its header.
 */
#include "wizard/document/DocumentLog.h"

Q_LOGGING_CATEGORY(lcDocument, "glimmerbox.document")

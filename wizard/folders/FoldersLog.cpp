/*
 * Defines the folder-list logging category that the header declares.
 */
#include "wizard/folders/FoldersLog.h"

Q_LOGGING_CATEGORY(lcFolders, "glimmerbox.folders")

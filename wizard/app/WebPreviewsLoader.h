#pragma once

#include "platform/preview/IPreviewBrowser.h"

class QWidget;

// The wizard's preview maker (see CPreviewPane): the web previews and the
// web engine they need are loaded with the first preview, from a module the
// program file carries, so the wizard's first window does not wait for them.
// Null, with a warning, when the module cannot be loaded.
IPreviewBrowser* MakePreviewFromModule(QWidget* parent);

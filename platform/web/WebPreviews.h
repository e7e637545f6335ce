#pragma once

#include "platform/IPreviewBrowser.h"

class QWidget;

// A preview browser in `parent`, for CPreviewPane. Before the first one it
// readies the engine as the previews need it: the `res` scheme known, and
// Qt Quick's software drawing chosen (see UseSoftwarePreviews), which must
// come before the first view exists.
IPreviewBrowser* MakeWebPreview(QWidget* parent);

#pragma once

#include "platform/preview/IPreviewBrowser.h"

class QWidget;

// A preview browser in `parent`, for CPreviewPane. Before the first one it
// readies the engine as the previews need it: the `res` scheme known, and
// Qt Quick's software drawing chosen (see UseSoftwarePreviews), which must
// come before the first view exists.
IPreviewBrowser* MakeWebPreview(QWidget* parent);

// For a program that links the engine from the start and draws its views in
// software: UseSoftwarePreviews, and Qt Quick's software drawing chosen over
// the OpenGL the engine asks for when it is loaded. Call before the
// application object exists.
void UseSoftwareWebViews();

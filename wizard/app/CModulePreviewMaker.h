#pragma once

#include "platform/preview/IPreviewMaker.h"

// The wizard's previews: the web previews and the web engine they need are
// loaded with the first preview, from a module the program file carries, so
// the wizard's first window does not wait for them. No preview, with a
// warning, when the module cannot be loaded.
class CModulePreviewMaker : public IPreviewMaker
{
public:
    IPreviewBrowser* MakePreview(QWidget* parent) override;
};

#pragma once

#include "platform/preview/IPreviewMaker.h"
#include "tests/support/CFakePreviewBrowser.h"

// Makes the previews of the UI tests that do not look into them, so that
// they start no web engine.
class CFakePreviewMaker : public IPreviewMaker
{
public:
    IPreviewBrowser* MakePreview(QWidget* parent) override
    {
        return new CFakePreviewBrowser(parent);
    }
};

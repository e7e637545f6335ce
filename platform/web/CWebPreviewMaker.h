#pragma once

#include "platform/preview/IPreviewMaker.h"

// The previews in the web engine this program links (see MakeWebPreview).
class CWebPreviewMaker : public IPreviewMaker
{
public:
    IPreviewBrowser* MakePreview(QWidget* parent) override;
};

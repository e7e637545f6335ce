/*
 * Makes the web-engine preview browser for the preview pane.
 */
#include "platform/web/CWebPreviewMaker.h"

#include "platform/web/WebPreviews.h"

IPreviewBrowser* CWebPreviewMaker::MakePreview(QWidget* parent)
{
    return MakeWebPreview(parent);
}

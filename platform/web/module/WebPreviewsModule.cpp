// The web previews as a module the wizard loads with its first preview, so
// that its start does not wait for the web engine's libraries.
#include "platform/web/WebPreviews.h"

extern "C" Q_DECL_EXPORT IPreviewBrowser* GbMakeWebPreview(QWidget* parent)
{
    return MakeWebPreview(parent);
}

/*
 * Creates the preview browsers. The first call registers the `res` scheme and chooses Qt Quick's
 * software drawing. A function-local static makes this happen only once per process; every later
 * call just builds a new CWebBrowser2 in the parent.
 */
#include "platform/web/WebPreviews.h"

#include "platform/preview/SoftwarePreviews.h"
#include "platform/web/CResSchemeHandler.h"
#include "platform/web/CWebBrowser2.h"

#include <QQuickWindow>

IPreviewBrowser* MakeWebPreview(QWidget* parent)
{
    static const bool ready = [] {
        CResSchemeHandler::RegisterScheme();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(ready);
    return new CWebBrowser2(parent);
}

void UseSoftwareWebViews()
{
    UseSoftwarePreviews();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

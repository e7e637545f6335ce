/*
 * Stands in for the preview control. NavigateResourcePage clears the photo and background and
 * reports completion through the stored handler on a later turn of the event loop; the setters
 * store their URL but report success only once a page has been asked for.
 */
#include "tests/support/CFakePreviewBrowser.h"

#include <QMetaObject>

bool CFakePreviewBrowser::NavigateResourcePage(int resourcePage, const QString& programFolder)
{
    // An empty program folder is refused, leaving the current page untouched.
    if (programFolder.isEmpty())
        return false;
    page = resourcePage;
    image.clear();
    background.clear();
    // Pages take no notice of the address; this one only names the page.
    const QUrl url(QStringLiteral("fake:page%1").arg(resourcePage));
    // Queued, so the handler runs after this call returns; the handler is read only then, so one
    // set after navigating is still called.
    QMetaObject::invokeMethod(
        this,
        [this, url] {
            if (m_onComplete)
                m_onComplete(url);
        },
        Qt::QueuedConnection);
    return true;
}

bool CFakePreviewBrowser::SetPreviewImage(const QString& url)
{
    image = url;
    return page != 0;
}

bool CFakePreviewBrowser::GetPreviewImageSize(qint32& height, qint32& width)
{
    if (page == 0 || image.isEmpty() || !imageSize.isValid())
        return false;
    height = imageSize.height();
    width = imageSize.width();
    return true;
}

bool CFakePreviewBrowser::SetPreviewBackground(const QString& url)
{
    background = url;
    return page != 0;
}

void CFakePreviewBrowser::OnDocumentComplete(std::function<void(const QUrl&)> handler)
{
    m_onComplete = std::move(handler);
}

#pragma once

#include "platform/preview/IPreviewBrowser.h"
#include "platform/preview/IPreviewMaker.h"

#include <QWidget>

// The place of a page's preview. The browser control in it comes from the
// maker the pane is built with; when the maker makes none, the pane stays
// empty and every call answers false, as for a page without an image.
// The preview only shows: it never takes the keyboard.
class CPreviewPane : public QWidget
{
    Q_OBJECT
public:
    explicit CPreviewPane(IPreviewMaker& maker, QWidget* parent = nullptr);

    // The control in the pane; null when there is none.
    IPreviewBrowser* GetBrowser() const { return m_browser; }

    void Refresh();
    void SetOffline(bool offline);
    bool NavigateResourcePage(int page, const QString& programFolder);
    bool SetPreviewImage(const QString& url);
    bool GetPreviewImageSize(qint32& height, qint32& width);
    bool SetPreviewBackground(const QString& url);

signals:
    void DocumentComplete(const QUrl& url);

private:
    IPreviewBrowser* m_browser = nullptr;
};

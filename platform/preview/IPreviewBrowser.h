#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// The browser control of the preview pages, as the pages use it. The web
// engine behind it is a large library: the wizard reaches it only through
// this interface, so it starts without loading it.
class IPreviewBrowser
{
public:
    // The control itself; its parent owns and deletes it.
    virtual QWidget* GetWidget() = 0;

    virtual void Refresh() = 0;
    // Offline, the control makes no network request at all.
    virtual void SetOffline(bool offline) = 0;
    // Loads page `page` of the resource library in `programFolder`. False
    // when the folder is unknown.
    virtual bool NavigateResourcePage(int page, const QString& programFolder) = 0;
    // The document's first image ("" for none). False without an image.
    virtual bool SetPreviewImage(const QString& url) = 0;
    // The first image's height and width. False, outputs untouched, without
    // an image.
    virtual bool GetPreviewImageSize(qint32& height, qint32& width) = 0;
    // The body's background picture ("" for none). False when refused.
    virtual bool SetPreviewBackground(const QString& url) = 0;
    // `handler` runs each time a document finished loading successfully.
    virtual void OnDocumentComplete(std::function<void(const QUrl&)> handler) = 0;

protected:
    ~IPreviewBrowser() = default;
};

#pragma once

#include "platform/preview/IPreviewBrowser.h"

#include <QSize>
#include <QWidget>

// A preview without a web engine. It keeps what the page asked it to show,
// and finishes loading a resource page on the next turn of the event loop,
// as the real control does once the page is there; a new page shows no
// photo and no background, and before a page it refuses what needs one. It measures the photo it
// shows as `imageSize`; without a photo, or with `imageSize` left invalid, it has nothing to
// measure.
class CFakePreviewBrowser : public QWidget, public IPreviewBrowser
{
public:
    explicit CFakePreviewBrowser(QWidget* parent) : QWidget(parent) {}

    QWidget* GetWidget() override { return this; }
    // The fake's page holds nothing that a reload would change.
    void Refresh() override {}
    void SetOffline(bool value) override { offline = value; }
    bool NavigateResourcePage(int page, const QString& programFolder) override;
    bool SetPreviewImage(const QString& url) override;
    bool GetPreviewImageSize(qint32& height, qint32& width) override;
    bool SetPreviewBackground(const QString& url) override;
    void OnDocumentComplete(std::function<void(const QUrl&)> handler) override;

    int page = 0; // the resource page last asked for, 0 for none
    QString image;
    QString background;
    bool offline = false;
    QSize imageSize;

private:
    std::function<void(const QUrl&)> m_onComplete;
};

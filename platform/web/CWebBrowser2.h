#pragma once

#include "platform/preview/IPreviewBrowser.h"

#include <QWebEngineView>

#include <optional>

class COfflineInterceptor;
class QWebEngineProfile;

// The browser control of the preview pages: a web view with the few calls the
// pages make, and synchronous access to the loaded document for the preview
// operations. Document access runs script in the page and waits for its
// answer for at most kScriptTimeoutMs, without taking user input meanwhile.
class CWebBrowser2 : public QWebEngineView, public IPreviewBrowser
{
    Q_OBJECT
public:
    // With no profile the view uses the default one. Either way its profile
    // serves `res` URLs.
    explicit CWebBrowser2(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);

    QWidget* GetWidget() override { return this; }
    void OnDocumentComplete(std::function<void(const QUrl&)> handler) override;

    void Navigate(const QUrl& url);
    void Refresh() override;
    // Offline, the view makes no network request at all; local files and
    // the resource library still load.
    void SetOffline(bool offline) override;
    bool IsOffline() const { return m_bOffline; }

    // Loads page `page` of the resource library in `programFolder` (ending
    // in '/'). False, without navigating, when the folder is unknown.
    // Loading goes on afterwards; a missing library is not reported here.
    bool NavigateResourcePage(int page, const QString& programFolder) override;
    // Sets the source of the document's first image ("" for none). False
    // when the document has no image.
    bool SetPreviewImage(const QString& url) override;
    // The first image's height and width. A picture still loading is waited
    // for (within the script time limit), so a photo just set is measured,
    // not its empty placeholder. False, outputs untouched, without an image.
    bool GetPreviewImageSize(qint32& height, qint32& width) override;
    // Sets the document body's background picture ("" for none); when the
    // body refuses it, clears it and returns false. False without a body.
    bool SetPreviewBackground(const QString& url) override;

    // "res:///folder/ReelUtil.dll/<page>"; the folder goes in unchanged,
    // blanks included, encoded only where the URL syntax needs it.
    static QUrl ResourcePageUrl(const QString& programFolder, int page);

    static constexpr int kScriptTimeoutMs = 2000;

signals:
    // A document finished loading successfully.
    void DocumentComplete(const QUrl& url);

private:
    // The script's result; nothing when no answer came in time.
    std::optional<QVariant> RunScript(const QString& script);

    COfflineInterceptor* m_interceptor;
    bool m_bOffline = false;
};

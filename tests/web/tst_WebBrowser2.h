#pragma once

#include <QObject>

class CWebBrowser2;
class QWebEngineProfile;

// The preview operations on the library's preview pages, and working
// offline.
class TestWebBrowser2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void previewImageSize_data();
    void previewImageSize();
    void emptyImageSource();
    void withoutImageOrBody();
    void previewBackground();
    void offline();

private:
    bool LoadPage(int page);

    QWebEngineProfile* m_profile = nullptr;
    CWebBrowser2* m_browser = nullptr;
};

#pragma once

#include <QObject>

class QWebEngineProfile;

// The resource library's bundle, the `res` URL forms and the scheme handler
// in a real engine.
class TestResourceLibrary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void entries_data();
    void entries();
    void damagedBundle_data();
    void damagedBundle();
    void everyCutRefused();
    void parseUrl_data();
    void parseUrl();
    void resourcePageUrl_data();
    void resourcePageUrl();
    void servesPages_data();
    void servesPages();
    void scriptFromSlideShowPage();
    void failures_data();
    void failures();

private:
    QWebEngineProfile* m_profile = nullptr;
};

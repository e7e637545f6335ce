#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Blocks every request that would go out to the network (http, https, ftp,
// ws, wss), so that a view working offline shows local pages and pictures
// only.
class COfflineInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit COfflineInterceptor(QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    static bool IsNetworkScheme(const QString& scheme);
};

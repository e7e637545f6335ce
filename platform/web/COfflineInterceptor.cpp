/*
 * Blocks engine requests by URL scheme: interceptRequest asks IsNetworkScheme, which lower-cases
 * the scheme and looks it up in a fixed list of network schemes, so "HTTPS" is blocked just like
 * "https".
 */
#include "platform/web/COfflineInterceptor.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

COfflineInterceptor::COfflineInterceptor(QObject* parent) : QWebEngineUrlRequestInterceptor(parent)
{}

void COfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (IsNetworkScheme(info.requestUrl().scheme()))
        info.block(true);
}

bool COfflineInterceptor::IsNetworkScheme(const QString& scheme)
{
    // Built once, on the first call, and shared by all later calls.
    static const QStringList network = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"), QStringLiteral("ws"),
                                        QStringLiteral("wss")};
    return network.contains(scheme.toLower());
}

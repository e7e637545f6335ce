#pragma once

#include <QWebEngineUrlSchemeHandler>

class QUrl;
class QWebEngineProfile;

// Serves the `res` scheme: the numbered pages and the script of a resource
// library file, named by its path in the URL:
//   res:///path/ReelUtil.dll/101   entry 101
//   res:///path/ReelUtil.dll/#104  entry 104 (how the slide-show page names
//                                  its script)
// Nothing else is served; a missing library, a file that is not a bundle or
// an unknown number fails the request as not found.
class CResSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit CResSchemeHandler(QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // Makes the scheme known to the engine. Must run before the application
    // object is created, once per process.
    static void RegisterScheme();

    // Lets the pages of `profile` load `res` URLs. Safe to call again.
    static void InstallOn(QWebEngineProfile* profile);

    // Splits a `res` URL into the library path and the entry number. The
    // number is the last path segment; when that is empty, the fragment
    // ("/#104"). This engine passes the fragment on to the handler, but an
    // engine that drops it leaves an empty name, which then means the script,
    // the only entry pages name by fragment.
    static bool ParseUrl(const QUrl& url, QString& libraryPath, int& number);

    // The content type of the entries the library defines; empty for others.
    static QByteArray MimeType(int number);

    static constexpr int kScriptEntry = 104;
};

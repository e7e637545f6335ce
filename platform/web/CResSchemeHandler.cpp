/*
 * Serves `res` URLs by reading numbered entries from a resource library file. The scheme must be
 * registered with the engine once, then installed on each profile. For each GET request,
 * requestStarted turns the URL into a library path and an entry number with ParseUrl, checks with
 * MimeType that the entry is one of the known numbers, and reads the bytes with CResourceLibrary.
 * It then answers with those bytes and the entry's content type; any other request fails.
 */
#include "platform/web/CResSchemeHandler.h"

#include "platform/web/CResourceLibrary.h"
#include "platform/web/WebLog.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
const QByteArray kScheme = QByteArrayLiteral("res");
} // namespace

CResSchemeHandler::CResSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

void CResSchemeHandler::RegisterScheme()
{
    // An unknown name gives back a scheme with an empty name, so a matching name means the scheme
    // is already registered; registering it again is skipped.
    if (QWebEngineUrlScheme::schemeByName(kScheme).name() == kScheme)
        return;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local: web pages from the network cannot reach it. Local access: the
    // preview pages show picture files from the disk.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void CResSchemeHandler::InstallOn(QWebEngineProfile* profile)
{
    // A second handler for the same scheme is not installed. The handler is a child of the
    // profile, so it is deleted with it.
    if (profile == nullptr || profile->urlSchemeHandler(kScheme) != nullptr)
        return;
    profile->installUrlSchemeHandler(kScheme, new CResSchemeHandler(profile));
}

bool CResSchemeHandler::ParseUrl(const QUrl& url, QString& libraryPath, int& number)
{
    if (url.scheme() != QLatin1String(kScheme))
        return false;
    const QString path = url.path(QUrl::FullyDecoded);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 would leave an empty library path, as in "/101", so that URL is refused.
    if (slash <= 0)
        return false;
    QString name = path.mid(slash + 1);
    if (name.isEmpty())
        name = url.fragment(QUrl::FullyDecoded);
    // Both the last segment and the fragment are empty, as in "/path/lib/" with no "#", so the
    // script entry 104 is used.
    if (name.isEmpty()) {
        number = kScriptEntry;
    } else {
        // Digits only: no sign, blank or other decoration is a number here.
        for (const QChar c : name) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        bool ok = false;
        // The digit check lets leading zeros through ("0101" is 101), but toInt still fails when
        // the digits overflow an int, as in "99999999999".
        number = name.toInt(&ok);
        if (!ok)
            return false;
    }
    // For "/path/lib/101" the slash is the last one, so the library path is "/path/lib" and the
    // number is 101.
    libraryPath = path.left(slash);
    return true;
}

QByteArray CResSchemeHandler::MimeType(int number)
{
    switch (number) {
    case 101:
    case 102:
        return QByteArrayLiteral("text/html");
    case kScriptEntry:
        return QByteArrayLiteral("text/javascript");
    default:
        return QByteArray();
    }
}

void CResSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    // Only GET is served; POST and every other method are refused as denied, not as not found.
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        qCWarning(lcWeb).noquote()
            << "Refused" << job->requestMethod() << job->requestUrl().toString();
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QString libraryPath;
    int number = 0;
    QByteArray data;
    if (!ParseUrl(job->requestUrl(), libraryPath, number) || MimeType(number).isEmpty() ||
        CResourceLibrary::Read(libraryPath, number, data) != CResourceLibrary::Status::Ok) {
        qCWarning(lcWeb).noquote() << "No such resource:" << job->requestUrl().toString();
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The buffer is a child of the job, so it is freed together with the job after the reply has
    // been read.
    auto* buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(MimeType(number), buffer);
}

/*
 * A web view for the preview pages. Building it installs the `res` handler on its profile and
 * turns each successful load into DocumentComplete. SetOffline switches on the network-blocking
 * interceptor. Each preview operation sends a small script to the page through RunScript.
 * RunScript waits in a nested event loop until the answer comes back or kScriptTimeoutMs runs out,
 * so callers get a result synchronously. While it waits, timers and engine events still run, but
 * user input does not.
 */
#include "platform/web/CWebBrowser2.h"

#include "platform/web/COfflineInterceptor.h"
#include "platform/web/CResSchemeHandler.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <memory>

namespace {

// A JavaScript string literal holding `text`, whatever characters it has.
QString JsString(const QString& text)
{
    // Wraps the text in a one-item compact JSON array and then removes the brackets. For example,
    // a"b becomes ["a\"b"] and then "a\"b", a quoted and escaped string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

CWebBrowser2::CWebBrowser2(QWidget* parent, QWebEngineProfile* profile)
    : QWebEngineView(parent), m_interceptor(new COfflineInterceptor(this))
{
    // The new page belongs to this view. Without a profile the view keeps the page it made itself.
    if (profile != nullptr)
        setPage(new QWebEnginePage(profile, this));
    CResSchemeHandler::InstallOn(page()->profile());
    // A failed load emits nothing, so handlers only ever see documents that loaded.
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            emit DocumentComplete(url());
    });
}

void CWebBrowser2::OnDocumentComplete(std::function<void(const QUrl&)> handler)
{
    connect(this, &CWebBrowser2::DocumentComplete, this, std::move(handler));
}

void CWebBrowser2::Navigate(const QUrl& url)
{
    load(url);
}

void CWebBrowser2::Refresh()
{
    reload();
}

void CWebBrowser2::SetOffline(bool offline)
{
    m_bOffline = offline;
    // Passing a null interceptor removes it again, so network requests resume.
    page()->setUrlRequestInterceptor(offline ? m_interceptor : nullptr);
}

QUrl CWebBrowser2::ResourcePageUrl(const QString& programFolder, int page)
{
    QUrl url;
    url.setScheme(QStringLiteral("res"));
    // The path is given decoded, so QUrl escapes blanks and other characters itself. For example,
    // "/opt/my app/" with page 101 gives the path "/opt/my app/ReelUtil.dll/101". ParseUrl then
    // splits this at the last slash.
    url.setPath(programFolder + QStringLiteral("ReelUtil.dll/") + QString::number(page),
                QUrl::DecodedMode);
    return url;
}

bool CWebBrowser2::NavigateResourcePage(int page, const QString& programFolder)
{
    if (programFolder.isEmpty())
        return false;
    Navigate(ResourcePageUrl(programFolder, page));
    return true;
}

bool CWebBrowser2::SetPreviewImage(const QString& url)
{
    const auto result = RunScript(QStringLiteral("(function (url) {"
                                                 "  var img = document.images[0];"
                                                 "  if (!img) return false;"
                                                 "  img.src = url;"
                                                 "  return true;"
                                                 "})(%1)")
                                      .arg(JsString(url)));
    return result && result->toBool();
}

bool CWebBrowser2::GetPreviewImageSize(qint32& height, qint32& width)
{
    const QString script = QStringLiteral("(function () {"
                                          "  var img = document.images[0];"
                                          "  if (!img) return null;"
                                          "  return [img.complete, img.height, img.width];"
                                          "})()");
    // One deadline covers the whole poll loop. Each RunScript call can still wait up to the full
    // limit by itself.
    const QDeadlineTimer deadline(kScriptTimeoutMs);
    for (;;) {
        const auto result = RunScript(script);
        if (!result)
            return false;
        // A page with no image answers null; that becomes an empty list and fails the size check
        // below.
        const QVariantList answer = result->toList();
        if (answer.size() != 3)
            return false;
        // Once the deadline has passed, the current size is returned even if the picture has not
        // finished loading.
        if (answer.at(0).toBool() || deadline.hasExpired()) {
            height = answer.at(1).toInt();
            width = answer.at(2).toInt();
            return true;
        }
        // The picture is still on its way; give the engine a moment.
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

bool CWebBrowser2::SetPreviewBackground(const QString& url)
{
    const auto result =
        RunScript(QStringLiteral("(function (url) {"
                                 "  var body = document.body;"
                                 "  if (!body || body.tagName != 'BODY') return false;"
                                 "  try { body.background = url; return true; }"
                                 "  catch (e) { try { body.background = ''; } catch (e2) {} }"
                                 "  return false;"
                                 "})(%1)")
                      .arg(JsString(url)));
    return result && result->toBool();
}

std::optional<QVariant> CWebBrowser2::RunScript(const QString& script)
{
    // Shared with the callback, which may come after we gave up waiting.
    struct CAnswer
    {
        bool arrived = false;
        QVariant value;
        QEventLoop loop;
    };
    // The shared pointer keeps the loop and the result alive for a callback that arrives after
    // this call has returned.
    auto answer = std::make_shared<CAnswer>();
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [answer](const QVariant& value) {
                              answer->value = value;
                              answer->arrived = true;
                              answer->loop.quit();
                          });
    // Checked before waiting, in case the callback ran before the loop could start.
    if (!answer->arrived) {
        // The timer's context object is the loop. If the callback quits the loop first, this timer
        // is cancelled when the loop is destroyed.
        QTimer::singleShot(kScriptTimeoutMs, &answer->loop, &QEventLoop::quit);
        answer->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!answer->arrived)
        return std::nullopt;
    return answer->value;
}

#include "deskhost/CDeskHostPage.h"

#include "deskhost/DeskHostLog.h"

#include <QDesktopServices>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

CDeskHostPage::CDeskHostPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    // The desktop is no document: a double click on it would otherwise
    // select the page's text and the picture frame, and leave them blue
    // until the next click. The host says so itself, so the pages it shows
    // stay as they were written.
    QWebEngineScript noSelection;
    noSelection.setName(QStringLiteral("glimmerbox-no-selection"));
    noSelection.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noSelection.setWorldId(QWebEngineScript::ApplicationWorld);
    noSelection.setRunsOnSubFrames(true);
    noSelection.setSourceCode(
        QStringLiteral("document.addEventListener('selectstart', function (event) {"
                       "  event.preventDefault();"
                       "}, true);"));
    scripts().insert(noSelection);
}

bool CDeskHostPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && type == NavigationTypeLinkClicked) {
        QDesktopServices::openUrl(url);
        return false;
    }
    return true;
}

QWebEnginePage* CDeskHostPage::createWindow(WebWindowType)
{
    return nullptr;
}

void CDeskHostPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             const QString& message, int lineNumber,
                                             const QString& sourceID)
{
    if (level == ErrorMessageLevel)
        qCWarning(lcDeskHost).noquote()
            << sourceID + QLatin1Char(':') + QString::number(lineNumber) << message;
}

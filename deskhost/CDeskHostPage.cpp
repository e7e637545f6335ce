#include "deskhost/CDeskHostPage.h"

#include "deskhost/DeskHostLog.h"

#include <QDesktopServices>

CDeskHostPage::CDeskHostPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{}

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

#pragma once

#include <QWebEnginePage>

// The desktop page stays on the desktop: a link the user follows in it opens
// in the user's web browser, and the page cannot open windows of its own.
// The errors of its scripts go to the journal, where a slide show that stopped
// can be looked into. Nothing in it can be selected.
class CDeskHostPage : public QWebEnginePage
{
    Q_OBJECT
public:
    CDeskHostPage(QWebEngineProfile* profile, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
};

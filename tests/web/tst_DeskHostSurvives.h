#pragma once

#include <QObject>

class QWebEngineProfile;

// The desktop host keeps the desktop usable whatever its page does: a page
// busy in its script, a renderer that ends, a load that never ends, and a
// double click that would select the page.
class TestDeskHostSurvives : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuDoesNotWaitForBusyPage();
    void rendererDeaths();
    void endlessLoadShows();
    void nothingSelects_data();
    void nothingSelects();

private:
    QWebEngineProfile* m_profile = nullptr;
};

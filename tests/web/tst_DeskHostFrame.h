#pragma once

#include <QObject>

class QWebEngineProfile;

// Where the desktop host finds the picture frame in the page it shows, and
// the host's window of the frame alone: the frame's part of the same page,
// and the host's menu on it.
class TestDeskHostFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findsTheFrame_data();
    void findsTheFrame();
    void frameAloneShowsItsPartOfThePage();

private:
    QWebEngineProfile* m_profile = nullptr;
};

#pragma once

#include <QObject>

class QWebEngineProfile;

// The slide show paused while nobody can see the frame: it stops where it
// is, and goes on from there.
class TestDeskHostPause : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stopsAndGoesOnWhereItWas();

private:
    QWebEngineProfile* m_profile = nullptr;
};

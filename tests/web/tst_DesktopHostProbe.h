#pragma once

#include <QByteArray>
#include <QObject>

// The session check's "no" says what is missing, for the installer's
// problem page.
class TestDesktopHostProbe : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noDisplayGivesTheReason_data();
    void noDisplayGivesTheReason();

private:
    QByteArray m_strDisplay;
    bool m_bHadDisplay = false;
    QByteArray m_strWaylandDisplay;
    bool m_bHadWaylandDisplay = false;
};

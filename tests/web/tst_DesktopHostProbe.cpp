#include "tests/web/tst_DesktopHostProbe.h"

#include "platform/web/CDesktopHostProbe.h"

#include <QFileInfo>
#include <QtTest>

void TestDesktopHostProbe::init()
{
    m_bHadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    m_strDisplay = qgetenv("DISPLAY");
}

void TestDesktopHostProbe::cleanup()
{
    if (m_bHadDisplay)
        qputenv("DISPLAY", m_strDisplay);
    else
        qunsetenv("DISPLAY");
}

void TestDesktopHostProbe::noDisplayGivesTheReason_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not set") << QByteArray() << "No graphical desktop session: DISPLAY is not set";
    QTest::newRow("no server") << QByteArray(":97") << "The X11 display :97 cannot be reached";
}

void TestDesktopHostProbe::noDisplayGivesTheReason()
{
    QFETCH(QByteArray, display);
    QFETCH(QString, reason);
    if (!display.isEmpty() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X97")))
        QSKIP("An X server listens on display :97 here");
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
    CDesktopHostProbe probe;
    QString error = QStringLiteral("untouched");
    QVERIFY(!probe.HasActiveDesktop(&error));
    QCOMPARE(error, reason);
    // A caller that does not ask for the reason still gets the answer.
    QVERIFY(!probe.HasActiveDesktop());
}

#include "tests/web/tst_DeskHostFrame.h"

#include "deskhost/CDeskHostView.h"
#include "tests/web/HostFixture.h"
#include "tests/web/WebFixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// A desktop page `body` and the state that shows it, in `dir`; the state's path.
QString WriteDesktop(const QTemporaryDir& dir, const QByteArray& body)
{
    const QString page = dir.filePath(QStringLiteral("desktop.htm"));
    QFile pageFile(page);
    if (!pageFile.open(QIODevice::WriteOnly))
        return {};
    pageFile.write("<HTML><BODY BGCOLOR='#008000' STYLE='margin: 0'>" + body + "</BODY></HTML>");
    pageFile.close();
    const QString state = dir.filePath(QStringLiteral("ActiveDesktop.json"));
    QFile stateFile(state);
    if (!stateFile.open(QIODevice::WriteOnly))
        return {};
    stateFile.write("{\"activeDesktop\": true, \"enableComponents\": true, \"wallpaper\": \"" +
                    page.toUtf8() + "\"}");
    return state;
}

} // namespace

void TestDeskHostFrame::init()
{
    m_profile = new QWebEngineProfile(this);
}

void TestDeskHostFrame::cleanup()
{
    delete m_profile;
    m_profile = nullptr;
}

void TestDeskHostFrame::findsTheFrame_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QRect>("frame");

    // As the wizard writes it: sizes without units, the browser's border.
    QTest::newRow("the wizard's frame, with its border")
        << QByteArray("<IFRAME STYLE=\"position: absolute; top: 40; left: 30; height: 200; "
                      "width: 300\" SRC=\"about:blank\"></IFRAME>")
        << QRect(30, 40, 304, 204);
    QTest::newRow("a frame without a border")
        << QByteArray("<iframe style=\"position: absolute; left: 10px; top: 20px; width: 100px; "
                      "height: 50px; border: 0\"></iframe>")
        << QRect(10, 20, 100, 50);
    QTest::newRow("a frame the user added: both together")
        << QByteArray("<iframe style=\"position: absolute; left: 10px; top: 20px; width: 100px; "
                      "height: 50px; border: 0\"></iframe>"
                      "<iframe style=\"position: absolute; left: 400px; top: 300px; width: 50px; "
                      "height: 60px; border: 0\"></iframe>")
        << QRect(QPoint(10, 20), QPoint(449, 359));
    QTest::newRow("no frame") << QByteArray("<p>Nothing framed</p>") << QRect();
}

void TestDeskHostFrame::findsTheFrame()
{
    QFETCH(QByteArray, body);
    QFETCH(QRect, frame);

    QTemporaryDir dir;
    const QString state = WriteDesktop(dir, body);
    QVERIFY(!state.isEmpty());
    CDeskHostView host(m_profile, state, QString(), QString());
    host.resize(800, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy found(&host, &CDeskHostView::FrameFound);
    host.Refresh();
    QVERIFY(found.wait(20000));
    QCOMPARE(found.first().first().toRect(), frame);
    QCOMPARE(host.Frame(), frame);
}

void TestDeskHostFrame::frameAloneShowsItsPartOfThePage()
{
    QTemporaryDir dir;
    // A red frame on the green desktop, a blue mark in its top left corner:
    // the page laid out over the whole desktop puts it at 300,200.
    const QString state = WriteDesktop(
        dir, "<iframe style=\"position: absolute; left: 300px; top: 200px; width: 400px; "
             "height: 300px; border: 0; background: #ff0000\" srcdoc=\"<body style='margin: 0'>"
             "<div style='width: 20px; height: 20px; background: #0000ff'></div>\"></iframe>");
    QVERIFY(!state.isEmpty());
    CDeskHostView host(m_profile, state, QString(), QString());
    host.ShowFrameOnly(QSize(1000, 800));
    // What the program does with the frame: the window takes its place.
    connect(&host, &CDeskHostView::FrameFound, &host,
            [&host](const QRect& frame) { host.setGeometry(frame); });
    QSignalSpy loaded(&host, &CDeskHostView::PageLoaded);
    host.Refresh();
    QVERIFY(loaded.wait(20000));
    QCOMPARE(host.Frame(), QRect(300, 200, 400, 300));
    QVERIFY(host.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.size(), QSize(400, 300));
    // The page is laid out over the whole desktop and lies so that the window
    // shows the frame's part of it.
    QCOMPARE(host.WebView()->geometry(), QRect(-300, -200, 1000, 800));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(host, QPoint(10, 10)), Qt::blue), 10000);
    QVERIFY(ColorNear(PixelAt(host, QPoint(200, 150)), Qt::red));
    QVERIFY(ColorNear(PixelAt(host, QPoint(399, 299)), Qt::red));

    // The desktop program's menu has the rest of the desktop: the host's
    // menu is on the frame.
    QSignalSpy decided(&host, &CDeskHostView::ContextMenuDecided);
    emit host.WebView()->customContextMenuRequested(QPoint(500, 350));
    QTRY_COMPARE(decided.count(), 1);
    QCOMPARE(decided.first().first().toBool(), false);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("ViewAsWebPage")) != nullptr);
    menu->close();
}

#include "tests/web/tst_WebBrowser2.h"

#include "common/FileUrl.h"
#include "platform/web/CWebBrowser2.h"
#include "tests/web/WebFixture.h"
#include "wizard/generation/TextHelpers.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

QString FileUrl(const QString& path)
{
    return QString::fromUtf8(ToFileUrl(path.toUtf8()));
}

} // namespace

void TestWebBrowser2::initTestCase()
{
    QVERIFY(QFile::exists(BuiltLibraryPath()));
    m_profile = new QWebEngineProfile(this);
}

void TestWebBrowser2::cleanupTestCase()
{
    delete m_profile;
}

void TestWebBrowser2::init()
{
    m_browser = new CWebBrowser2(nullptr, m_profile);
    m_browser->resize(320, 240);
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser));
}

void TestWebBrowser2::cleanup()
{
    delete m_browser;
    m_browser = nullptr;
}

bool TestWebBrowser2::LoadPage(int page)
{
    QSignalSpy complete(m_browser, &CWebBrowser2::DocumentComplete);
    return m_browser->NavigateResourcePage(page, qEnvironmentVariable("GB_PROGRAM_DIR") + '/') &&
           complete.wait(20000);
}

void TestWebBrowser2::previewImageSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("color");
    QTest::newRow("landscape PNG") << "wide photo.png" << QSize(640, 480) << QColor(Qt::red);
    QTest::newRow("portrait JPEG") << "tall #1 'photo'.jpg" << QSize(300, 400) << QColor(Qt::blue);
}

void TestWebBrowser2::previewImageSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QColor, color);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/my photos/") + name;
    QVERIFY(MakePhoto(path, size, color));
    QVERIFY(LoadPage(101));

    QVERIFY(m_browser->SetPreviewImage(FileUrl(path)));
    qint32 height = -1;
    qint32 width = -1;
    QVERIFY(m_browser->GetPreviewImageSize(height, width));
    // The photo's own size, whatever room the preview has.
    QCOMPARE(height, size.height());
    QCOMPARE(width, size.width());

    // The preview shows it, fitted: its colour in the middle of the view.
    // The view is 320 x 240, so a 640 x 480 photo fills it.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(160, 120), color), 10000);
}

void TestWebBrowser2::emptyImageSource()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a.png");
    QVERIFY(MakePhoto(path, QSize(64, 64), Qt::red));
    QVERIFY(LoadPage(101));
    QVERIFY(m_browser->SetPreviewImage(FileUrl(path)));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(160, 120), Qt::red),
                             10000);

    // Nothing selected: no picture, and no broken-image mark either.
    QVERIFY(m_browser->SetPreviewImage(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(160, 120), Qt::white),
                             10000);
    qint32 height = -1;
    qint32 width = -1;
    QVERIFY(m_browser->GetPreviewImageSize(height, width));
    QCOMPARE(height, 0);
    QCOMPARE(width, 0);

    // A file that is not a picture leaves the view empty too.
    const QString text = dir.path() + QStringLiteral("/b.png");
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QVERIFY(m_browser->SetPreviewImage(FileUrl(path)));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(160, 120), Qt::red),
                             10000);
    QVERIFY(m_browser->SetPreviewImage(FileUrl(text)));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(160, 120), Qt::white),
                             10000);
}

void TestWebBrowser2::withoutImageOrBody()
{
    qint32 height = 11;
    qint32 width = 22;
    // Before any page has loaded.
    QVERIFY(!m_browser->SetPreviewImage(QStringLiteral("file:///x.png")));
    QVERIFY(!m_browser->GetPreviewImageSize(height, width));
    QCOMPARE(height, 11);
    QCOMPARE(width, 22);

    // The pattern page has a body but no image.
    QVERIFY(LoadPage(102));
    QVERIFY(!m_browser->SetPreviewImage(QStringLiteral("file:///x.png")));
    QVERIFY(!m_browser->GetPreviewImageSize(height, width));
    QCOMPARE(height, 11);
    QCOMPARE(width, 22);

    // A frameset page has no body element to take a background.
    QTemporaryDir dir;
    const QString page = dir.path() + QStringLiteral("/frames.htm");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<HTML><FRAMESET COLS='*'><FRAME SRC='about:blank'></FRAMESET></HTML>");
    file.close();
    QSignalSpy complete(m_browser, &CWebBrowser2::DocumentComplete);
    m_browser->Navigate(QUrl::fromLocalFile(page));
    QVERIFY(complete.wait(20000));
    QVERIFY(!m_browser->SetPreviewBackground(QStringLiteral("file:///x.png")));
}

void TestWebBrowser2::previewBackground()
{
    // A 16 x 16 tile: red on the left half, blue on the right.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/pat terns/tile.png");
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::red);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            tile.setPixel(x, y, qRgb(0, 0, 255));
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/pat terns")));
    QVERIFY(tile.save(path));
    QVERIFY(LoadPage(102));

    QVERIFY(m_browser->SetPreviewBackground(FileUrl(path)));
    QCOMPARE(RunJs(m_browser->page(), QStringLiteral("document.body.background")),
             QVariant(FileUrl(path)));
    // The tile repeats over the whole view.
    for (const QPoint& at : {QPoint(2, 2), QPoint(16 * 9 + 3, 16 * 7 + 5)})
        QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(at), Qt::red), 10000);
    for (const QPoint& at : {QPoint(12, 2), QPoint(16 * 9 + 12, 16 * 7 + 5)})
        QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(at), Qt::blue), 10000);

    // No pattern: the empty path's URL, and the plain page again.
    QVERIFY(m_browser->SetPreviewBackground(QStringLiteral("file:///")));
    QVERIFY(m_browser->SetPreviewBackground(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(m_browser->grab().toImage().pixel(2, 2), Qt::white), 10000);
}

void TestWebBrowser2::offline()
{
    // A page that asks for a picture from a server on this machine.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString page = dir.path() + QStringLiteral("/net.htm");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<HTML><BODY><IMG SRC='http://127.0.0.1:%1/a.png'>"
                              "<IMG SRC='%2'></BODY></HTML>")
                   .arg(server.serverPort())
                   .arg(FileUrl(dir.path() + QStringLiteral("/local.png")))
                   .toUtf8());
    file.close();
    QVERIFY(MakePhoto(dir.path() + QStringLiteral("/local.png"), QSize(20, 10), Qt::red));

    // Local pages may reach the network here, so that only working offline
    // stands in the way.
    m_browser->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);

    // Offline the request never leaves, so the page completes without it,
    // and the local picture still loads.
    m_browser->SetOffline(true);
    QVERIFY(m_browser->IsOffline());
    QSignalSpy complete(m_browser, &CWebBrowser2::DocumentComplete);
    m_browser->Navigate(QUrl::fromLocalFile(page));
    QVERIFY(complete.wait(20000));
    QCOMPARE(RunJs(m_browser->page(), QStringLiteral("document.images[1].naturalWidth")),
             QVariant(20));
    QVERIFY(!server.hasPendingConnections());

    // Online the same page reaches the server.
    m_browser->SetOffline(false);
    m_browser->Refresh();
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 20000);
}

/*
 * Opens a desktop host view for the tests and reads back what it shows. OpenHost shows the view,
 * waits until its window is exposed, then refreshes it and waits for PageLoaded. ReadPicShow
 * measures the PicShow image in the page's first iframe by running a script through RunJs. PixelAt
 * renders the view and reads one pixel. Both expect a host that OpenHost returned loaded.
 */
#include "tests/web/HostFixture.h"

#include "tests/web/WebFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

std::unique_ptr<CDeskHostView> OpenHost(QWebEngineProfile* profile, const QString& statePath,
                                        const QString& autostartPath, const QString& hostProgram)
{
    auto host = std::make_unique<CDeskHostView>(profile, statePath, autostartPath, hostProgram);
    host->resize(800, 600);
    host->show();
    if (!QTest::qWaitForWindowExposed(host.get()))
        return nullptr;
    // The spy is attached before Refresh, so a PageLoaded sent during or right after Refresh is
    // still counted.
    QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
    host->Refresh();
    // Waits up to 20 seconds. The signal's first argument is read as the load's success, so a
    // failed load also gives null.
    if (!loaded.wait(20000) || !loaded.first().first().toBool())
        return nullptr;
    return host;
}

CPicShow ReadPicShow(CDeskHostView& host)
{
    // Gives null when there is no iframe, no readable frame document or no element named PicShow.
    // left and top add the frame's position and border to the image's position inside the frame.
    // For example, a frame at 100,50 with a 2-pixel border and an image at 10,20 gives 112,72.
    const QVariant answer =
        RunJs(host.WebView()->page(),
              QStringLiteral(
                  "(function () {"
                  "  var frame = document.getElementsByTagName('iframe')[0];"
                  "  var doc = frame && frame.contentDocument;"
                  "  var pic = doc && doc.getElementsByName('PicShow')[0];"
                  "  if (!pic) return null;"
                  "  var outer = frame.getBoundingClientRect();"
                  "  var r = pic.getBoundingClientRect();"
                  "  var style = doc.defaultView.getComputedStyle(pic);"
                  "  return { src: pic.getAttribute('src') || '', visibility: style.visibility,"
                  "           opacity: Number(style.opacity), natural: pic.naturalWidth,"
                  "           left: outer.left + frame.clientLeft + r.left,"
                  "           top: outer.top + frame.clientTop + r.top,"
                  "           width: r.width, height: r.height };"
                  "})()"));
    CPicShow shown;
    const QVariantMap map = answer.toMap();
    // Both a null answer and RunJs's invalid value on timeout become an empty map, so found stays
    // false.
    if (map.isEmpty())
        return shown;
    shown.found = true;
    const QString src = map.value(QStringLiteral("src")).toString();
    // The source is read as a URL, and only a file URL yields a local path.
    shown.file = src.isEmpty() ? QString() : QUrl(src).toLocalFile();
    shown.visible = map.value(QStringLiteral("visibility")).toString() == QLatin1String("visible");
    shown.opacity = map.value(QStringLiteral("opacity")).toDouble();
    shown.naturalWidth = map.value(QStringLiteral("natural")).toInt();
    shown.rect = QRectF(map.value(QStringLiteral("left")).toDouble(),
                        map.value(QStringLiteral("top")).toDouble(),
                        map.value(QStringLiteral("width")).toDouble(),
                        map.value(QStringLiteral("height")).toDouble());
    return shown;
}

QRgb PixelAt(CDeskHostView& host, QPoint at)
{
    // The whole view is rendered first, so `at` must lie inside its 800 x 600 area.
    return host.grab().toImage().pixel(at);
}

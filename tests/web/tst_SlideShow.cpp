#include "tests/web/tst_SlideShow.h"

#include "common/FileUrl.h"
#include "tests/web/HostFixture.h"
#include "tests/web/WebFixture.h"
#include "wizard/generation/EOutcome.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>

namespace {

// The desktop of these tests: a yellow background and a 400 x 350 picture
// frame at (100, 50) in magenta, the photos centred in it.
const QColor kBackground(255, 255, 0);
const QColor kFrame(255, 0, 255);
const QPoint kFrameCentre(300, 225);

void SetUpDesktop(CDesktopFixture& fixture, qint32 schedule, qint32 seconds, bool fade)
{
    fixture.doc.SetFrameRect(CRect{100, 50, 500, 400});
    fixture.doc.SetPinCorner(ID_PIN_CENTER);
    fixture.doc.SetBackground(BK_SOLID);
    fixture.doc.SetSolidColor(0x0000FFFF);
    fixture.doc.SetFrameColor(0x00FF00FF);
    fixture.doc.SetTransition(fade ? 1 : 0);
    fixture.doc.SetSchedule(schedule, seconds, 0);
}

// Three photos of different proportions and colours, with names that need
// escaping in a URL.
QStringList AddThreePhotos(CDesktopFixture& fixture)
{
    return {fixture.AddPhoto(QStringLiteral("red one.png"), QSize(640, 480), Qt::red),
            fixture.AddPhoto(QStringLiteral("green #2.jpg"), QSize(300, 400), Qt::green),
            fixture.AddPhoto(QStringLiteral("blue's.png"), QSize(500, 500), Qt::blue)};
}

bool Near(const QRectF& actual, const QRectF& expected)
{
    return qAbs(actual.left() - expected.left()) <= 1 && qAbs(actual.top() - expected.top()) <= 1 &&
           qAbs(actual.width() - expected.width()) <= 1 &&
           qAbs(actual.height() - expected.height()) <= 1;
}

// Makes the pages of `profile` see a clock `seconds` ahead.
void ShiftClock(QWebEngineProfile* profile, qint64 seconds)
{
    QWebEngineScript shift;
    shift.setName(QStringLiteral("clock shift"));
    shift.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shift.setWorldId(QWebEngineScript::MainWorld);
    shift.setRunsOnSubFrames(true);
    shift.setSourceCode(QStringLiteral("(function () { var now = Date.now;"
                                       "  Date.now = function () { return now.call(Date) + %1; };"
                                       "})();")
                            .arg(seconds * 1000));
    profile->scripts()->insert(shift);
}

// Counts, in window.imagesMade of every page of `profile`, the image
// elements its scripts make.
void CountImagesMade(QWebEngineProfile* profile)
{
    QWebEngineScript count;
    count.setName(QStringLiteral("image count"));
    count.setInjectionPoint(QWebEngineScript::DocumentCreation);
    count.setWorldId(QWebEngineScript::MainWorld);
    count.setRunsOnSubFrames(true);
    count.setSourceCode(
        QStringLiteral("(function () {"
                       "  window.imagesMade = 0;"
                       "  var RealImage = window.Image;"
                       "  window.Image = function (w, h) {"
                       "    ++window.imagesMade;"
                       "    return arguments.length ? new RealImage(w, h) : new RealImage();"
                       "  };"
                       "  var create = Document.prototype.createElement;"
                       "  Document.prototype.createElement = function (tag) {"
                       "    if (String(tag).toLowerCase() == 'img') ++window.imagesMade;"
                       "    return create.apply(this, arguments);"
                       "  };"
                       "})();"));
    profile->scripts()->insert(count);
}

int ImagesMade(CDeskHostView& host)
{
    return RunJs(host.WebView()->page(), QStringLiteral("document.getElementsByTagName('iframe')[0]"
                                                        ".contentWindow.imagesMade"))
        .toInt();
}

} // namespace

void TestSlideShow::init()
{
    m_profile = new QWebEngineProfile(this);
}

void TestSlideShow::cleanup()
{
    delete m_profile;
    m_profile = nullptr;
}

void TestSlideShow::firstPhotoInPlace()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 60, false);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_VERIFY_WITH_TIMEOUT(ReadPicShow(*host).visible, 10000);
    const CPicShow shown = ReadPicShow(*host);
    QCOMPARE(shown.file, photos.at(0));
    // 640 x 480 in the 400 x 350 frame: its box is 400 x 307 at (100, 71),
    // the photo 370 x 277 centred in the box at (115, 86), plus its border.
    QVERIFY2(Near(shown.rect, QRectF(114, 85, 372, 279)),
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(shown.rect.left())
                            .arg(shown.rect.top())
                            .arg(shown.rect.width())
                            .arg(shown.rect.height())));

    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::red), 10000);
    const QImage picture = host->grab().toImage();
    QVERIFY(ColorNear(picture.pixel(118, 89), Qt::red));  // the photo's corner
    QVERIFY(ColorNear(picture.pixel(481, 359), Qt::red)); // and the opposite one
    QVERIFY(ColorNear(picture.pixel(108, 80), kFrame));   // the frame around it
    QVERIFY(ColorNear(picture.pixel(300, 395), kFrame));
    QVERIFY(ColorNear(picture.pixel(50, 20), kBackground)); // the desktop outside
    QVERIFY(ColorNear(picture.pixel(600, 500), kBackground));
}

void TestSlideShow::changesEveryInterval()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, false);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 3000);
    // 300 x 400 in the frame: box 270 x 350 at (165, 50), photo 240 x 320.
    QVERIFY(Near(ReadPicShow(*host).rect, QRectF(179, 64, 242, 322)));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::green), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(2), 3000);
    // After the last photo the first one again.
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 3000);
}

void TestSlideShow::crossFade()
{
    CDesktopFixture fixture;
    // A change every 3 seconds leaves 2 seconds between the fades.
    SetUpDesktop(fixture, SCHED_INTERVAL, 3, true);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::red), 10000);
    // Half-way the screen shows neither photo alone: red and green at once.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QRgb mix = PixelAt(*host, kFrameCentre);
            return qRed(mix) > 40 && qGreen(mix) > 40;
        }(),
        5000);
    // Then the new photo alone, fully opaque.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::green, 6), 3000);
    QCOMPARE(ReadPicShow(*host).file, photos.at(1));
}

void TestSlideShow::fadeWithoutDoubleExposure_data()
{
    QTest::addColumn<QSize>("second"); // the first photo is 640 x 480
    QTest::addColumn<bool>("samePlace");
    // The fade of a later change plays again what the first one played.
    QTest::addColumn<int>("change");
    QTest::newRow("other size and place") << QSize(300, 400) << false << 1;
    QTest::newRow("other size and place, back") << QSize(300, 400) << false << 2;
    QTest::newRow("same size and place") << QSize(640, 480) << true << 1;
    QTest::newRow("same size and place, back") << QSize(640, 480) << true << 2;
}

// The opacity of both photos is sampled through a change: photos in
// different places never show through each other, the old one is gone before
// the new one comes; a photo in the same place dissolves over the old one,
// which stays opaque beneath it until the end.
void TestSlideShow::fadeWithoutDoubleExposure()
{
    QFETCH(QSize, second);
    QFETCH(bool, samePlace);
    QFETCH(int, change);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 3, true);
    const QString first = fixture.AddPhoto(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    const QString next = fixture.AddPhoto(QStringLiteral("green.png"), second, Qt::green);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_VERIFY_WITH_TIMEOUT(ReadPicShow(*host).visible, 10000);
    // Each sample: [new photo's opacity, old photo's opacity (0 when hidden),
    // how many changes came so far].
    RunJs(
        host->WebView()->page(),
        QStringLiteral("(function () {"
                       "  var doc = document.getElementsByTagName('iframe')[0].contentDocument;"
                       "  var win = doc.defaultView;"
                       "  var pic = doc.getElementsByName('PicShow')[0];"
                       "  var last = pic.getAttribute('src');"
                       "  var changes = 0;"
                       "  window.fadeSamples = [];"
                       "  win.setInterval(function () {"
                       "    if (pic.getAttribute('src') != last) {"
                       "      last = pic.getAttribute('src');"
                       "      ++changes;"
                       "    }"
                       "    var old = null;"
                       "    for (var e of doc.getElementsByTagName('img')) if (e !== pic) old = e;"
                       "    var o = old ? win.getComputedStyle(old) : null;"
                       "    window.fadeSamples.push([Number(win.getComputedStyle(pic).opacity),"
                       "      o && o.visibility == 'visible' ? Number(o.opacity) : 0,"
                       "      changes]);"
                       "  }, 10);"
                       "})()"));
    // Sampled until the old photo is gone and the new one fully there.
    const auto lastSample = [&host] {
        return RunJs(host->WebView()->page(),
                     QStringLiteral("window.fadeSamples[window.fadeSamples.length - 1]"))
            .toList();
    };
    QTRY_VERIFY_WITH_TIMEOUT(lastSample().value(2).toInt() == change &&
                                 lastSample().value(0).toDouble() == 1.0 &&
                                 lastSample().value(1).toDouble() == 0.0,
                             15000);
    QCOMPARE(ReadPicShow(*host).file, change % 2 ? next : first);
    const QVariantList samples =
        RunJs(host->WebView()->page(), QStringLiteral("window.fadeSamples")).toList();
    int newHalfway = 0;
    int oldHalfway = 0;
    for (const QVariant& sample : samples) {
        const QVariantList values = sample.toList();
        QCOMPARE(values.size(), 3);
        if (values.at(2).toInt() != change)
            continue; // another change
        const double fresh = values.at(0).toDouble();
        const double old = values.at(1).toDouble();
        const auto between = [](double value) { return value > 0.05 && value < 0.95; };
        newHalfway += between(fresh) ? 1 : 0;
        oldHalfway += between(old) ? 1 : 0;
        if (samePlace) {
            QVERIFY2(fresh >= 0.95 || old >= 0.99,
                     qPrintable(QStringLiteral("old %1 under new %2").arg(old).arg(fresh)));
        } else {
            QVERIFY2(fresh < 0.05 || old < 0.05,
                     qPrintable(QStringLiteral("old %1 with new %2").arg(old).arg(fresh)));
        }
    }
    // It was a fade, not a cut: the new photo came in by degrees, and the old
    // one went out by degrees where it was not covered.
    QVERIFY2(newHalfway > 0, qPrintable(QString::number(samples.size())));
    QCOMPARE(oldHalfway > 0, !samePlace);
}

void TestSlideShow::fadeShowsFramesBetween_data()
{
    QTest::addColumn<QSize>("second"); // the first photo is 640 x 480
    QTest::newRow("same size and place") << QSize(640, 480);
    QTest::newRow("other size and place") << QSize(300, 400);
}

// What the screen shows through a change, read as the desktop's view is
// drawn: a fade is a run of pictures between the two photos, not a cut, nor
// a cut through one picture half-way. A cheaper fade must not get there by
// drawing too few of them.
void TestSlideShow::fadeShowsFramesBetween()
{
    QFETCH(QSize, second);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 3, true);
    fixture.AddPhoto(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    fixture.AddPhoto(QStringLiteral("green.png"), second, Qt::green);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::red), 10000);
    // The centre of the frame, read until the new photo is there alone;
    // the old photo, the frame between the two and the new one are the
    // ends, any other colour a picture between them.
    QList<QRgb> between;
    const auto readUntilGreen = [&] {
        const QRgb seen = PixelAt(*host, kFrameCentre);
        if (ColorNear(seen, Qt::green, 6))
            return true;
        const auto near = [seen](QRgb other) { return ColorNear(seen, QColor(other), 6); };
        if (!ColorNear(seen, Qt::red, 6) && !ColorNear(seen, kFrame, 6) &&
            std::none_of(between.cbegin(), between.cend(), near))
            between.append(seen);
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readUntilGreen(), 15000);
    // The view is read about every 50 ms, and the fade takes a second.
    QStringList colors;
    for (QRgb color : between)
        colors.append(QColor(color).name());
    QVERIFY2(between.size() >= 3, qPrintable(colors.join(QLatin1Char(' '))));
}

void TestSlideShow::changesMakeNoElements()
{
    // An element made per change lives on until the engine collects
    // garbage, which an idle desktop seldom makes it do: over a day of
    // changes the desktop's memory would grow.
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, true);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    CountImagesMade(m_profile);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    // By the second photo the first cross-fade has made what it needs.
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 10000);
    const int made = ImagesMade(*host);
    QVERIFY(made > 0); // the count sees the slide show's elements
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(2), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 3000);
    QCOMPARE(ImagesMade(*host), made);
}

void TestSlideShow::nextPhotoEachStart()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_EACH_START, 0, false);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    for (int start = 0; start < 4; ++start) {
        auto host = OpenHost(m_profile, fixture.StatePath());
        QVERIFY(host);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(start % 3), 10000);
        if (start == 0) {
            // A reload by the running desktop is no new start.
            QSignalSpy loaded(host.get(), &CDeskHostView::PageLoaded);
            host->Refresh();
            QVERIFY(loaded.wait(20000));
            QTRY_VERIFY_WITH_TIMEOUT(ReadPicShow(*host).visible, 10000);
            QCOMPARE(ReadPicShow(*host).file, photos.at(0));
        }
    }
}

void TestSlideShow::nextPhotoEachDay()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_FIRST_DAILY, 1, false);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    // Two starts today, then two tomorrow.
    const int expected[] = {0, 0, 1, 1};
    for (int start = 0; start < 4; ++start) {
        if (start == 2)
            ShiftClock(m_profile, 24 * 3600);
        auto host = OpenHost(m_profile, fixture.StatePath());
        QVERIFY(host);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(expected[start]), 10000);
    }
}

void TestSlideShow::newPageStartsFromFirstPhoto()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 60, false);
    const QStringList photos = AddThreePhotos(fixture);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    {
        auto host = OpenHost(m_profile, fixture.StatePath());
        QVERIFY(host);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
    }
    // The place in the list survives a restart: a minute later the next
    // photo is due, and shows at once.
    ShiftClock(m_profile, 61);
    {
        auto host = OpenHost(m_profile, fixture.StatePath());
        QVERIFY(host);
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 10000);
    }
    // The wizard writes the page again: the new slide show starts over.
    fixture.clock.now += 100;
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
}

void TestSlideShow::missingPhotoSkipped()
{
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, false);
    // The first photo is gone before the desktop starts; the last one is not
    // a picture at all.
    const QString gone = fixture.AddPhoto(QStringLiteral("gone.png"), QSize(300, 400), Qt::green);
    const QString red = fixture.AddPhoto(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    const QString blue = fixture.AddPhoto(QStringLiteral("blue.png"), QSize(500, 500), Qt::blue);
    const QString broken =
        fixture.AddPhoto(QStringLiteral("broken.png"), QSize(500, 500), Qt::black);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    QVERIFY(QFile::remove(gone));
    QFile text(broken);
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write("not a picture");
    text.close();

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    // Whatever shows is a loaded photo, never the missing or broken one.
    QSet<QString> seen;
    const auto shows = [&](const QString& photo) {
        const CPicShow shown = ReadPicShow(*host);
        if (shown.visible) {
            seen.insert(shown.file);
            if (shown.naturalWidth == 0)
                seen.insert(QStringLiteral("a broken image"));
        }
        return shown.visible && shown.file == photo;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shows(red), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(blue), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(red), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(blue), 3000);
    QCOMPARE(seen, (QSet<QString>{red, blue}));
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::blue), 3000);
}

void TestSlideShow::longListCollectsGarbage_data()
{
    QTest::addColumn<int>("photoCount");
    QTest::addColumn<bool>("collected");
    // Each photo left its file's bytes behind until a collection came, which
    // for thousands of photos was never.
    QTest::newRow("long list") << 21 << true;
    // A short list's photos come round again; collected, they would only be
    // decoded afresh.
    QTest::newRow("short list") << 3 << false;
}

void TestSlideShow::longListCollectsGarbage()
{
    QFETCH(int, photoCount);
    QFETCH(bool, collected);
    // The desktop host lets its pages ask for collections; here each one
    // is counted instead.
    QWebEngineScript count;
    count.setName(QStringLiteral("collection count"));
    count.setInjectionPoint(QWebEngineScript::DocumentCreation);
    count.setWorldId(QWebEngineScript::MainWorld);
    count.setRunsOnSubFrames(true);
    count.setSourceCode(QStringLiteral("window.collections = 0;"
                                       "window.gc = function () { ++window.collections; };"));
    m_profile->scripts()->insert(count);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, false);
    QStringList photos;
    for (int i = 0; i < photoCount; ++i)
        photos << fixture.AddPhoto(QStringLiteral("photo %1.png").arg(i), QSize(40, 30),
                                   QColor::fromHsv(i * 15, 255, 255));
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    const auto collections = [&host] {
        return RunJs(host->WebView()->page(),
                     QStringLiteral("document.getElementsByTagName('iframe')[0]"
                                    ".contentWindow.collections"))
            .toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
    // Once the page's list is read, its text is garbage.
    QCOMPARE(collections(), collected ? 1 : 0);
    // Eleven changes, one more than the changes between collections.
    for (int change = 1; change <= 11; ++change)
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(change % photoCount), 3000);
    QCOMPARE(collections(), collected ? 2 : 0);
}

void TestSlideShow::listReadWithoutRunning_data()
{
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<int>("entriesMade");
    // The generator's list is read as text: no entry is made up front, which
    // for 100,000 photos cost seconds and tens of MB.
    QTest::newRow("as generated") << QByteArray() << 0;
    // A list in any other form is not guessed at: it runs as the script it is.
    QTest::newRow("another statement in it") << QByteArrayLiteral("var other = 1;") << 3;
}

void TestSlideShow::listReadWithoutRunning()
{
    QFETCH(QByteArray, added);
    QFETCH(int, entriesMade);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, false);
    // The list names each photo's folder, and goes back to one it named.
    QVERIFY(QDir().mkpath(fixture.Path(QStringLiteral("photos/more"))));
    const QStringList photos = {
        fixture.AddPhoto(QStringLiteral("red one.png"), QSize(640, 480), Qt::red),
        fixture.AddPhoto(QStringLiteral("more/green #2.jpg"), QSize(300, 400), Qt::green),
        fixture.AddPhoto(QStringLiteral("blue's.png"), QSize(500, 500), Qt::blue)};
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    if (!added.isEmpty()) {
        QFile page(fixture.ProgramFolder() + QStringLiteral("DskLst00.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QByteArray text = page.readAll();
        page.close();
        const qsizetype init = text.indexOf("Init(");
        QVERIFY(init > 0);
        text.insert(init, added);
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(page.write(text), text.size());
        page.close();
    }

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    // Every photo still shows, in the list's order, round and round.
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(1), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(2), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 3000);
    QCOMPARE(
        RunJs(host->WebView()->page(), QStringLiteral("document.getElementsByTagName('iframe')[0]"
                                                      ".contentWindow.myPics.length"))
            .toInt(),
        entriesMade);
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), Qt::red), 3000);
}

void TestSlideShow::compactedListKeepsEveryUrl_data()
{
    QTest::addColumn<QString>("name");
    // The name as the page is made to write it instead of the generator's
    // percent-encoded form, as a list written by hand would.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("readAsText");
    // The compacted entries end each field at a comma but the URL.
    QTest::newRow("comma") << QStringLiteral("red,one.png") << QByteArrayLiteral("red,one.png")
                           << true;
    // The page, without a charset, reads as windows-1252: a one-byte text.
    QTest::newRow("Latin-1") << QStringLiteral("gr\u00fcn.png") << QByteArrayLiteral("gr\xfcn.png")
                             << true;
    // 0x80 is the euro sign there, outside Latin-1: the text is two-byte.
    QTest::newRow("two-byte text")
        << QStringLiteral("\u20acuro.png") << QByteArrayLiteral("\x80uro.png") << true;
    // Not the generator's form: the list runs as a script, quote and all.
    QTest::newRow("escaped quote")
        << QStringLiteral("blue's.png") << QByteArrayLiteral("blue\\'s.png") << false;
}

void TestSlideShow::compactedListKeepsEveryUrl()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QFETCH(bool, readAsText);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 1, false);
    const QStringList photos = {
        fixture.AddPhoto(QStringLiteral("first.png"), QSize(640, 480), Qt::red),
        fixture.AddPhoto(name, QSize(300, 400), Qt::green),
        fixture.AddPhoto(QStringLiteral("last.png"), QSize(500, 500), Qt::blue)};
    QCOMPARE(fixture.Generate(), EOutcome::Updated);
    QFile page(fixture.ProgramFolder() + QStringLiteral("DskLst00.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QByteArray text = page.readAll();
    page.close();
    // ToFileUrl("x") is "file:///x".
    const QByteArray encoded = ToFileUrl(name.toUtf8()).mid(8);
    QCOMPARE(text.count("/" + encoded + "'"), 1);
    text.replace("/" + encoded + "'", "/" + written + "'");
    QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(page.write(text), text.size());
    page.close();

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    const auto inFrame = [&host](const QString& expression) {
        return RunJs(host->WebView()->page(),
                     QStringLiteral("document.getElementsByTagName('iframe')[0].contentWindow.") +
                         expression);
    };
    // Every photo, the first included, comes from the compacted entries.
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(0), 10000);
    for (int change = 1; change <= 4; ++change)
        QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, photos.at(change % 3), 3000);
    QCOMPARE(inFrame(QStringLiteral("DskList.compacted")).toBool(), readAsText);
    QCOMPARE(inFrame(QStringLiteral("myPics.length")).toInt(), readAsText ? 0 : 3);
}

void TestSlideShow::nothingToShow_data()
{
    QTest::addColumn<bool>("withPhotos");
    QTest::newRow("no photos chosen") << false;
    QTest::newRow("every photo gone") << true;
}

void TestSlideShow::nothingToShow()
{
    QFETCH(bool, withPhotos);
    CDesktopFixture fixture;
    SetUpDesktop(fixture, SCHED_INTERVAL, 60, false);
    if (withPhotos) {
        for (const QString& photo : AddThreePhotos(fixture))
            QVERIFY(QFile::remove(photo));
    }
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    // The frame colour only: no photo, no broken-image mark.
    QTRY_VERIFY_WITH_TIMEOUT(ColorNear(PixelAt(*host, kFrameCentre), kFrame), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ReadPicShow(*host).found, 10000);
    QVERIFY(!ReadPicShow(*host).visible);
    const QImage picture = host->grab().toImage();
    for (const QPoint& at : {QPoint(110, 60), QPoint(200, 150), QPoint(490, 390)})
        QVERIFY(ColorNear(picture.pixel(at), kFrame));
}

void TestSlideShow::hostileProgramFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
    QTest::newRow("hash") << QStringLiteral("photos #1");
    QTest::newRow("percent") << QStringLiteral("100% sure %41");
    QTest::newRow("blank") << QStringLiteral("prog dir");
    // Unescaped, the quote would end the SCRIPT SRC attribute, and the failed
    // load of the cut address would run the handler.
    QTest::newRow("attribute injection") << QStringLiteral("x' onerror='top.injected=1;");
}

void TestSlideShow::hostileProgramFolder()
{
    QFETCH(QString, folder);
    CDesktopFixture fixture(folder);
    SetUpDesktop(fixture, SCHED_INTERVAL, 60, false);
    const QString red = fixture.AddPhoto(QStringLiteral("red.png"), QSize(640, 480), Qt::red);
    QCOMPARE(fixture.Generate(), EOutcome::Updated);

    auto host = OpenHost(m_profile, fixture.StatePath());
    QVERIFY(host);
    // The library's script loaded and started the show.
    QTRY_COMPARE_WITH_TIMEOUT(ReadPicShow(*host).file, red, 10000);
    QVERIFY(ReadPicShow(*host).visible);
    QCOMPARE(RunJs(host->WebView()->page(),
                   QStringLiteral("typeof document.getElementsByTagName('iframe')[0]"
                                  ".contentWindow.DskImg")),
             QVariant(QStringLiteral("function")));
    // Nothing else ran.
    QCOMPARE(RunJs(host->WebView()->page(), QStringLiteral("typeof top.injected")),
             QVariant(QStringLiteral("undefined")));
}

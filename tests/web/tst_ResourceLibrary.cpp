/*
 * Tests the resource library in three layers: reading numbered entries from an rcc-built bundle,
 * the `res` URL forms, and serving those URLs in a real engine. Entries read from the plain and
 * the zlib-packed library are compared byte for byte with the source files they were built from.
 * Damaged or cut bundles must be refused with NotABundle or NoSuchResource and leave the output
 * untouched. ParseUrl is checked against accepted and refused URL shapes, and ResourcePageUrl must
 * parse back to the same library and number. The engine tests use the profile that initTestCase
 * makes and fits with the scheme handler, so initTestCase must run before them.
 */
#include "tests/web/tst_ResourceLibrary.h"

#include "platform/web/CResourceLibrary.h"
#include "platform/web/CResSchemeHandler.h"
#include "platform/web/CWebBrowser2.h"
#include "tests/support/FileBytes.h"
#include "tests/web/WebFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <QWebEngineProfile>

namespace {

QString SourceFile(const QString& name)
{
    // Joins the build-time source folder and a file name; for example, "SlideShow.js" becomes the
    // folder followed by "/SlideShow.js".
    return QStringLiteral(GB_RESOURCE_SOURCES "/") + name;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Counts as success only when the file opens and every byte is written; a short write is a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestResourceLibrary::initTestCase()
{
    // Every test reads the built library, so a missing build fails at once, with the expected path
    // in the message.
    QVERIFY2(QFile::exists(BuiltLibraryPath()), qPrintable(BuiltLibraryPath()));
    m_profile = new QWebEngineProfile(this);
    // Pages are made on this profile later, and each of them relies on the handler installed here
    // to resolve `res` URLs.
    CResSchemeHandler::InstallOn(m_profile);
}

void TestResourceLibrary::cleanupTestCase()
{
    delete m_profile;
    m_profile = nullptr;
}

void TestResourceLibrary::entries_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("source");

    const QString stored = BuiltLibraryPath();
    // The packed library holds the same entries zlib-compressed, so Read must inflate them to
    // exactly the same bytes.
    const QString packed = QStringLiteral(GB_PACKED_LIBRARY);
    QTest::newRow("photo page") << stored << 101 << "PhotoPreview.htm";
    QTest::newRow("pattern page") << stored << 102 << "PatternPreview.htm";
    QTest::newRow("script") << stored << 104 << "SlideShow.js";
    QTest::newRow("zlib-packed photo page") << packed << 101 << "PhotoPreview.htm";
    QTest::newRow("zlib-packed script") << packed << 104 << "SlideShow.js";
}

void TestResourceLibrary::entries()
{
    QFETCH(QString, library);
    QFETCH(int, number);
    QFETCH(QString, source);
    QByteArray data;
    QCOMPARE(CResourceLibrary::Read(library, number, data), CResourceLibrary::Status::Ok);
    QCOMPARE(data, ReadAll(SourceFile(source)));
}

void TestResourceLibrary::damagedBundle_data()
{
    QTest::addColumn<QByteArray>("bundle");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("status");

    const QByteArray good = ReadAll(BuiltLibraryPath());
    const QByteArray packed = ReadAll(QStringLiteral(GB_PACKED_LIBRARY));
    const int notABundle = int(CResourceLibrary::Status::NotABundle);
    const int noSuch = int(CResourceLibrary::Status::NoSuchResource);
    // 103 falls between numbers that exist, and -101 must not be matched to 101.
    QTest::newRow("unknown number") << good << 103 << noSuch;
    QTest::newRow("negative number") << good << -101 << noSuch;
    QTest::newRow("text file") << QByteArray("<HTML>not a bundle</HTML>") << 101 << notABundle;
    QTest::newRow("empty") << QByteArray() << 101 << notABundle;
    // Twenty bytes can hold no more than the header, with no tree, names or data after it.
    QTest::newRow("header only") << good.left(20) << 101 << notABundle;
    // Reads the big-endian word at offset 8 as the tree's offset; if it is 5000, the next row cuts
    // the bundle to 5010 bytes, mid-tree.
    const int tree = int(qFromBigEndian<quint32>(good.constData() + 8));
    QTest::newRow("cut in the tree") << good.left(tree + 10) << 104 << notABundle;
    QTest::newRow("cut in the data") << good.left(good.size() / 2) << 104 << notABundle;
    QTest::newRow("packed, cut short") << packed.left(packed.size() - 100) << 104 << notABundle;
    QByteArray version = good;
    // Byte 7 is the low byte of the big-endian version word, so this gives a version the reader
    // does not know.
    version[7] = 9;
    QTest::newRow("unknown version") << version << 101 << notABundle;
    QByteArray offsets = good;
    // Points the tree near the top of the signed 32-bit range, far past the end of any real
    // bundle.
    offsets.replace(8, 4, QByteArray("\x7f\xff\xff\xf0", 4));
    QTest::newRow("tree beyond the end") << offsets << 101 << notABundle;
}

void TestResourceLibrary::damagedBundle()
{
    QFETCH(QByteArray, bundle);
    QFETCH(int, number);
    QFETCH(int, status);
    // Filled in advance so that the second comparison proves a refused read leaves the output as
    // it was.
    QByteArray data = "untouched";
    QCOMPARE(int(CResourceLibrary::ReadFromBundle(bundle, number, data)), status);
    QCOMPARE(data, QByteArray("untouched"));
}

void TestResourceLibrary::everyCutRefused()
{
    // rcc writes the tree last, so a bundle cut anywhere has lost part of
    // its tree or the name or data an entry points at.
    const QByteArray good = ReadAll(BuiltLibraryPath());
    QVERIFY(!good.isEmpty());
    // Tries every prefix from 0 bytes up to one byte short of the whole bundle.
    for (int size = 0; size < good.size(); ++size) {
        QByteArray script;
        const auto result = CResourceLibrary::ReadFromBundle(good.left(size), 104, script);
        QVERIFY2(result == CResourceLibrary::Status::NotABundle, qPrintable(QString::number(size)));
        QVERIFY(script.isEmpty());
    }
}

void TestResourceLibrary::parseUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("number");

    QTest::newRow("numbered page")
        << "res:///opt/gb/ReelUtil.dll/101" << true << "/opt/gb/ReelUtil.dll" << 101;
    QTest::newRow("script by fragment")
        << "res:///opt/gb/ReelUtil.dll/#104" << true << "/opt/gb/ReelUtil.dll" << 104;
    // A trailing slash with nothing after it reads as entry 104, the form left once the fragment
    // of "/#104" is dropped.
    QTest::newRow("fragment dropped")
        << "res:///opt/gb/ReelUtil.dll/" << true << "/opt/gb/ReelUtil.dll" << 104;
    // An encoded blank and a raw blank both come back as a plain space in the library path.
    QTest::newRow("encoded blank")
        << "res:///home/a%20b/ReelUtil.dll/102" << true << "/home/a b/ReelUtil.dll" << 102;
    QTest::newRow("raw blank") << "res:///home/a b/ReelUtil.dll/#104" << true
                               << "/home/a b/ReelUtil.dll" << 104;
    QTest::newRow("other scheme") << "file:///opt/gb/ReelUtil.dll/101" << false << "" << 0;
    QTest::newRow("sign") << "res:///opt/gb/ReelUtil.dll/+101" << false << "" << 0;
    QTest::newRow("name") << "res:///opt/gb/ReelUtil.dll/index.htm" << false << "" << 0;
    // 99999999999 is larger than 2147483647, the largest int, so it cannot be taken as a number.
    QTest::newRow("too large") << "res:///opt/gb/ReelUtil.dll/99999999999" << false << "" << 0;
    QTest::newRow("no library") << "res:///101" << false << "" << 0;
}

void TestResourceLibrary::parseUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, ok);
    QFETCH(QString, library);
    QFETCH(int, number);
    QString parsedLibrary;
    int parsedNumber = 0;
    // The outputs are checked only on success, because nothing is promised about them when parsing
    // fails.
    QCOMPARE(CResSchemeHandler::ParseUrl(QUrl(url), parsedLibrary, parsedNumber), ok);
    if (ok) {
        QCOMPARE(parsedLibrary, library);
        QCOMPARE(parsedNumber, number);
    }
}

void TestResourceLibrary::resourcePageUrl_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/gb/";
    QTest::newRow("blanks") << "/home/me/My Programs/";
    // Unencoded, "%", "#" and "?" would read as an escape, a fragment and a query.
    QTest::newRow("URL characters") << "/home/me/50% #1 ?x/";
}

void TestResourceLibrary::resourcePageUrl()
{
    QFETCH(QString, folder);
    const QUrl url = CWebBrowser2::ResourcePageUrl(folder, 101);
    QString library;
    int number = 0;
    QVERIFY(CResSchemeHandler::ParseUrl(url, library, number));
    QCOMPARE(library, folder + QStringLiteral("ReelUtil.dll"));
    QCOMPARE(number, 101);
    // What goes over the wire parses back the same.
    QVERIFY(CResSchemeHandler::ParseUrl(QUrl::fromEncoded(url.toEncoded()), library, number));
    QCOMPARE(library, folder + QStringLiteral("ReelUtil.dll"));
}

void TestResourceLibrary::servesPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("probe");
    QTest::newRow("photo page") << 101 << "document.images.length >= 1";
    QTest::newRow("pattern page") << 102 << "document.body.tagName == 'BODY'";
}

void TestResourceLibrary::servesPages()
{
    QFETCH(int, page);
    QFETCH(QString, probe);
    // The library in a folder whose name needs encoding.
    QTemporaryDir dir;
    // The blank and "#" in the folder name need encoding in the URL.
    const QString folder = dir.path() + QStringLiteral("/My Programs #2/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(BuiltLibraryPath(), folder + QStringLiteral("ReelUtil.dll")));

    CWebBrowser2 browser(nullptr, m_profile);
    QSignalSpy complete(&browser, &CWebBrowser2::DocumentComplete);
    // Called with an empty folder, NavigateResourcePage must return false.
    QVERIFY(!browser.NavigateResourcePage(page, QString()));
    QVERIFY(browser.NavigateResourcePage(page, folder));
    QVERIFY(complete.wait(20000));
    // The probe is true only if the served page was parsed, for example if the photo page shows at
    // least one image.
    QCOMPARE(RunJs(browser.page(), probe), QVariant(true));
}

void TestResourceLibrary::scriptFromSlideShowPage()
{
    // A slide-show page names its script the way generated pages do: the
    // library path verbatim, blanks included, then "/#104".
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/prog dir/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(BuiltLibraryPath(), folder + QStringLiteral("ReelUtil.dll")));
    const QString page = dir.path() + QStringLiteral("/list.htm");
    // The folder goes into the page raw, as UTF-8 with its blank, and ends in "/#104", the
    // script's entry.
    QVERIFY(Write(page, "<HTML><HEAD><SCRIPT SRC='res://" + folder.toUtf8() +
                            "ReelUtil.dll/#104'></SCRIPT></HEAD><BODY></BODY></HTML>"));

    QWebEngineView view;
    view.setPage(new QWebEnginePage(m_profile, &view));
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.load(QUrl::fromLocalFile(page));
    QVERIFY(finished.wait(20000));
    // Entry 104 defines these three functions and the myPics array, so all four being present
    // shows the script ran.
    QCOMPARE(RunJs(view.page(), QStringLiteral("typeof DskImg + ' ' + typeof Init + ' ' + "
                                               "typeof SetDoc + ' ' + Array.isArray(myPics)")),
             QVariant(QStringLiteral("function function function true")));
}

void TestResourceLibrary::failures_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("number");

    QTest::newRow("missing library") << "missing/ReelUtil.dll" << 101;
    QTest::newRow("not a bundle") << "fake/ReelUtil.dll" << 101;
    QTest::newRow("unknown number") << "real/ReelUtil.dll" << 103;
    // Names the real folder itself rather than the file inside it.
    QTest::newRow("a folder") << "real" << 101;
}

void TestResourceLibrary::failures()
{
    QFETCH(QString, library);
    QFETCH(int, number);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/real")));
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/fake")));
    QVERIFY(QFile::copy(BuiltLibraryPath(), dir.path() + QStringLiteral("/real/ReelUtil.dll")));
    // Starts with "MZ" but has no bundle structure after it.
    QVERIFY(Write(dir.path() + QStringLiteral("/fake/ReelUtil.dll"), "MZ not a bundle"));

    // The page itself fails to load...
    QUrl url;
    url.setScheme(QStringLiteral("res"));
    // setPath takes decoded text, so QUrl encodes any blanks in the temporary path.
    url.setPath(dir.path() + QLatin1Char('/') + library + QLatin1Char('/') +
                QString::number(number));
    QWebEngineView view;
    view.setPage(new QWebEnginePage(m_profile, &view));
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.load(url);
    QVERIFY(finished.wait(20000));
    // The first argument of loadFinished is the success flag, which must be false for each kind of
    // failure.
    QCOMPARE(finished.first().first().toBool(), false);

    // ...and a script taken from there does not run.
    const QString page = dir.path() + QStringLiteral("/list.htm");
    // The encoded form is used so that the page text holds a valid address.
    QVERIFY(Write(page, "<HTML><HEAD><SCRIPT SRC='" + url.toEncoded() +
                            "' onerror='window.failed = true'></SCRIPT></HEAD>"
                            "<BODY></BODY></HTML>"));
    finished.clear();
    view.load(QUrl::fromLocalFile(page));
    QVERIFY(finished.wait(20000));
    // The outer page still loads; only its script fails.
    QCOMPARE(finished.first().first().toBool(), true);
    // An undefined DskImg shows that no script ran, and window.failed shows that the onerror
    // handler fired.
    QCOMPARE(RunJs(view.page(), QStringLiteral("typeof DskImg + ' ' + window.failed")),
             QVariant(QStringLiteral("undefined true")));
}

/*
 * Checks the compiled-in pictures of both programs by rendering them through CBitmapResource and
 * reading the pixels back. AllPictures pairs each picture number with the size its slot was laid
 * out for, and it feeds the data-driven tests. Rendered draws one picture at a given size and
 * device pixel ratio, and CountAlphaAbove counts the drawn pixels in an area. Other tests scan
 * each picture's SVG source for element names, require slot pictures to be fully opaque, require
 * every strip cell to be filled, and require the hand cursor's hot spot to sit at the top of its
 * drawing.
 */
#include "common/CBitmapResource.h"
#include "common/CScaledBitmap.h"
#include "wizard/resources/ResourceIds.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Collects what the SVG renderer complains about (unresolved gradients,
// undefined links) while a picture is loaded and drawn.
class CSvgWarnings
{
public:
    // The list is static and shared, so it is cleared before the handler goes in; otherwise
    // messages kept by an earlier instance would be reported again.
    CSvgWarnings()
    {
        s_messages.clear();
        // Keeps the previous handler so the destructor can put it back. While this object lives,
        // messages of other categories are dropped rather than passed on.
        m_previous = qInstallMessageHandler(&Collect);
    }
    ~CSvgWarnings() { qInstallMessageHandler(m_previous); }
    QStringList Messages() const { return s_messages; }

private:
    // Must be static because qInstallMessageHandler takes a plain function pointer, which is also
    // why the collected messages live in a static list.
    static void Collect(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (qstrcmp(context.category, "qt.svg") == 0)
            s_messages.append(text);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// Conversion to ARGB32, which is not premultiplied, makes pixel() return plain alpha and colour
// values, so the alpha thresholds and the magenta colour check compare raw numbers.
QImage Rendered(int number, const QSize& size, qreal ratio)
{
    return CBitmapResource(number)
        .Render(size, ratio)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

struct NominalSize
{
    int number;
    QSize size;
};

// Every picture the two programs ask for, with the size its slot was laid out for.
const QList<NominalSize>& AllPictures()
{
    // Built once on first call and shared by every data function.
    static const QList<NominalSize> pictures = {
        {IDI_PROGRAM, {256, 256}},
        {IDB_HEADER_PORTRAIT, {128, 269}},
        {IDB_HEADER_TOP, {430, 83}},
        {IDB_HEADER_POSITION, {128, 269}},
        {IDB_HEADER_SIDE, {128, 269}},
        {IDB_HEADER_BOTTOM, {430, 60}},
        {IDB_STOP, {128, 269}},
        {IDB_CELEBRATION, {128, 269}},
        {IDI_FIND, {64, 64}},
        {IDB_PHOTO_IMAGES, {128, 16}},
        {IDB_PATTERN_IMAGES, {128, 16}},
        {IDB_BANNER, {255, 54}},
        {IDB_WHITE_PANEL, {64, 64}},
        {IDC_HAND, {32, 32}},
        // The installer's pictures.
        {101, {256, 256}},
        {103, {128, 269}},
        {104, {128, 269}},
        {105, {128, 269}},
        {106, {128, 269}},
        {107, {128, 269}},
        {108, {255, 54}},
        {109, {400, 255}},
        {110, {128, 269}},
        {111, {128, 269}},
        {112, {128, 269}},
        {113, {128, 269}},
    };
    return pictures;
}

// Bounds are inclusive because QRect::right() and bottom() name the last column and row. The test
// is strictly greater, so alpha 0 counts any visible pixel and alpha 254 counts only fully opaque
// ones; a 16 x 16 area yields at most 256.
int CountAlphaAbove(const QImage& image, const QRect& area, int alpha)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) > alpha ? 1 : 0;
    return count;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndDrawsWithoutComplaint_data();
    void loadsAndDrawsWithoutComplaint();
    void usesOnlyWhatTheRendererDraws_data();
    void usesOnlyWhatTheRendererDraws();
    void slotPicturesCoverTheirWholeArea_data();
    void slotPicturesCoverTheirWholeArea();
    void whitePanelIsWhiteAtAnySize();
    void stripCellsHoldOneImageEach_data();
    void stripCellsHoldOneImageEach();
    void handHotSpotIsTheFingertip();
};

void tst_Pictures::loadsAndDrawsWithoutComplaint_data()
{
    // Rows are named by the picture number.
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("nominal");
    for (const NominalSize& picture : AllPictures())
        QTest::addRow("%d", picture.number) << picture.number << picture.size;
}

void tst_Pictures::loadsAndDrawsWithoutComplaint()
{
    QFETCH(int, number);
    QFETCH(QSize, nominal);

    // Created before the picture is loaded, so complaints raised while parsing are caught as well
    // as those raised while drawing.
    const CSvgWarnings warnings;
    const CBitmapResource picture(number);
    QVERIFY2(!picture.IsNull(), "not among the compiled-in pictures");
    // The resource's own size must match the slot layout exactly.
    QCOMPARE(picture.Size(), nominal);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = Rendered(number, nominal, ratio);
        QCOMPARE(image.size(), nominal * ratio);
        const int drawn = CountAlphaAbove(image, image.rect(), 0);
        // More than a tenth of the pixels must be visible; at 256 x 256 with ratio 2 the image is
        // 512 x 512, so more than 26214 pixels are needed.
        QVERIFY2(drawn > image.width() * image.height() / 10, "mostly empty");
    }
    QVERIFY2(warnings.Messages().isEmpty(), qPrintable(warnings.Messages().join('\n')));
}

void tst_Pictures::usesOnlyWhatTheRendererDraws_data()
{
    // Reuses the same rows; the nominal column goes unused here.
    loadsAndDrawsWithoutComplaint_data();
}

// Clip paths, masks, filters and patterns are skipped silently by the SVG
// renderer we ship with, and text would depend on the fonts of the machine;
// pictures keep to plain shapes and gradients.
void tst_Pictures::usesOnlyWhatTheRendererDraws()
{
    QFETCH(int, number);

    QFile file(QStringLiteral(":/bitmaps/%1.svg").arg(number));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    static const QSet<QString> drawn = {
        "svg",  "defs",     "g",       "path",           "rect",           "circle", "ellipse",
        "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop",   "use",
    };
    // The name must start with a letter, so closing tags, the XML declaration and comments are not
    // matched, since '/', '?' and '!' follow their '<'.
    static const QRegularExpression element(QStringLiteral("<([A-Za-z][\\w:-]*)"));
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        QVERIFY2(drawn.contains(name), qPrintable(QStringLiteral("<%1>").arg(name)));
    }
    // A plain substring search, so these attributes are caught wherever they appear in the text.
    QVERIFY2(!text.contains(QLatin1String("clip-path")) && !text.contains(QLatin1String("mask=")) &&
                 !text.contains(QLatin1String("filter=")),
             "uses an attribute the renderer ignores");
}

void tst_Pictures::slotPicturesCoverTheirWholeArea_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    // Headers, side pictures and the installer's background fill their
    // control edge to edge: a see-through margin would show the dialog behind.
    const QList<int> slotPictures = {IDB_HEADER_PORTRAIT,
                                     IDB_HEADER_TOP,
                                     IDB_HEADER_POSITION,
                                     IDB_HEADER_SIDE,
                                     IDB_HEADER_BOTTOM,
                                     IDB_STOP,
                                     IDB_CELEBRATION,
                                     103,
                                     104,
                                     105,
                                     106,
                                     107,
                                     109,
                                     110,
                                     111,
                                     112,
                                     113};
    for (const NominalSize& picture : AllPictures()) {
        if (!slotPictures.contains(picture.number))
            continue;
        // A control of other proportions gives an uneven scale.
        const QSize control(picture.size.width() * 7 / 5, picture.size.height() * 3 / 2);
        const QSize fitted = CScaledBitmap::FitSize(control, picture.size);
        // Three rows per picture: the nominal size, the FitSize result at ratio 1, and the FitSize
        // result at ratio 2.
        QTest::addRow("%d nominal", picture.number) << picture.number << picture.size << 1.0;
        QTest::addRow("%d fitted", picture.number) << picture.number << fitted << 1.0;
        QTest::addRow("%d doubled", picture.number) << picture.number << fitted << 2.0;
    }
}

void tst_Pictures::slotPicturesCoverTheirWholeArea()
{
    QFETCH(int, number);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);

    const QImage image = Rendered(number, size, ratio);
    QCOMPARE(image.size(), size * ratio);
    const int total = image.width() * image.height();
    // Every pixel must have alpha 255.
    QCOMPARE(CountAlphaAbove(image, image.rect(), 254), total);
}

void tst_Pictures::whitePanelIsWhiteAtAnySize()
{
    // Sizes that are neither square nor proportional, including a 7-pixel-wide one, check that
    // stretching leaves no gap or tinted edge.
    for (const QSize& size : {QSize(64, 64), QSize(423, 261), QSize(7, 300)}) {
        const QImage image = Rendered(IDB_WHITE_PANEL, size, 1.0);
        QCOMPARE(image.size(), size);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgba(255, 255, 255, 255));
    }
}

void tst_Pictures::stripCellsHoldOneImageEach_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<int>>("fullTiles");
    // The photo strip's selected picture sits on a blue tile that fills its cell.
    QTest::newRow("photos") << IDB_PHOTO_IMAGES << 1.0 << QList<int>{3};
    QTest::newRow("photos doubled") << IDB_PHOTO_IMAGES << 2.0 << QList<int>{3};
    QTest::newRow("patterns") << IDB_PATTERN_IMAGES << 1.0 << QList<int>{};
    QTest::newRow("patterns doubled") << IDB_PATTERN_IMAGES << 2.0 << QList<int>{};
}

// The tree cuts the strip into eight 16 x 16 images and turns pure magenta
// into holes, so each cell must hold a visible image of its own on a
// see-through ground, and no drawn pixel may be pure magenta.
void tst_Pictures::stripCellsHoldOneImageEach()
{
    QFETCH(int, number);
    QFETCH(qreal, ratio);
    QFETCH(QList<int>, fullTiles);

    const QImage strip = Rendered(number, QSize(128, 16), ratio);
    // At ratio 2 a cell is 32 pixels wide and tall, so the strip must come out as 256 x 32.
    const int side = qRound(16 * ratio);
    QCOMPARE(strip.size(), QSize(8 * side, side));
    for (int cell = 0; cell < 8; ++cell) {
        const QRect area(cell * side, 0, side, side);
        const int solid = CountAlphaAbove(strip, area, 200);
        // At least an eighth of the cell must be nearly opaque: 32 pixels at ratio 1, 128 at ratio
        // 2.
        QVERIFY2(solid >= side * side / 8, qPrintable(QStringLiteral("cell %1 empty").arg(cell)));
        if (!fullTiles.contains(cell)) {
            // Counts the pixels with alpha exactly 0.
            const int clear = side * side - CountAlphaAbove(strip, area, 0);
            QVERIFY2(clear > 0,
                     qPrintable(QStringLiteral("cell %1 has no clear ground").arg(cell)));
        }
    }
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb pixel = strip.pixel(x, y);
            // Only fully opaque pixels are checked; the mask drops alpha and compares the colour
            // bits alone.
            QVERIFY2(qAlpha(pixel) < 255 || (pixel & 0xFFFFFF) != 0xFF00FF,
                     qPrintable(QStringLiteral("pure magenta at %1, %2").arg(x).arg(y)));
        }
    }
}

// The cursor is made with the hot spot of ResourceIds.h; it has to land on
// the fingertip, the highest point of the drawing.
void tst_Pictures::handHotSpotIsTheFingertip()
{
    const QImage hand = Rendered(IDC_HAND, QSize(32, 32), 1.0);
    // The hot spot pixel itself must be more than half opaque.
    QVERIFY(qAlpha(hand.pixel(IDC_HAND_HOTSPOT_X, IDC_HAND_HOTSPOT_Y)) > 128);

    // top stays -1 if no pixel passes. The break leaves only the inner loop, so the outer
    // condition is what stops the scan after the first hit.
    int top = -1;
    for (int y = 0; y < hand.height() && top < 0; ++y)
        for (int x = 0; x < hand.width(); ++x)
            if (qAlpha(hand.pixel(x, y)) > 64) {
                top = y;
                break;
            }
    // The first row that has a pixel with alpha above 64 must be the hot spot's row.
    QCOMPARE(top, IDC_HAND_HOTSPOT_Y);
    // Every visible pixel on that row must lie within 3 columns of the hot spot, so the fingertip
    // is the single highest point.
    for (int x = 0; x < hand.width(); ++x) {
        if (qAlpha(hand.pixel(x, top)) > 64)
            QVERIFY2(qAbs(x - IDC_HAND_HOTSPOT_X) <= 3, "something else reaches as high");
    }
}

// QTEST_MAIN supplies main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(tst_Pictures)
#include "tst_Pictures.moc"

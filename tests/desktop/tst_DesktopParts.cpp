#include "deskhost/DesktopParts.h"

#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<OutputPlace>)
Q_DECLARE_METATYPE(std::vector<QRect>)

// Which part of the desktop page each Wayland output shows: the page is laid
// out in device pixels from the desktop's top left, as one X11 window over
// every monitor shows it.
class TestDesktopParts : public QObject
{
    Q_OBJECT
private slots:
    void placesEachOutput_data();
    void placesEachOutput();
};

void TestDesktopParts::placesEachOutput_data()
{
    QTest::addColumn<std::vector<OutputPlace>>("outputs");
    QTest::addColumn<std::vector<QRect>>("parts");
    QTest::addColumn<QSize>("desktop");

    QTest::newRow("one output") << std::vector<OutputPlace>{{QRect(0, 0, 1280, 800), 1.0}}
                                << std::vector<QRect>{QRect(0, 0, 1280, 800)} << QSize(1280, 800);
    QTest::newRow("side by side") << std::vector<OutputPlace>{{QRect(0, 0, 1280, 800), 1.0},
                                                              {QRect(1280, 0, 1280, 800), 1.0}}
                                  << std::vector<QRect>{QRect(0, 0, 1280, 800),
                                                        QRect(1280, 0, 1280, 800)}
                                  << QSize(2560, 800);
    // Logical 1280 x 800 at scale 2 is 2560 x 1600 device pixels: the right
    // output starts where the left one's device pixels end.
    QTest::newRow("side by side at scale 2")
        << std::vector<OutputPlace>{{QRect(0, 0, 1280, 800), 2.0}, {QRect(1280, 0, 1280, 800), 2.0}}
        << std::vector<QRect>{QRect(0, 0, 2560, 1600), QRect(2560, 0, 2560, 1600)}
        << QSize(5120, 1600);
    QTest::newRow("right output first, lower")
        << std::vector<OutputPlace>{{QRect(1920, 200, 1280, 1024), 1.0},
                                    {QRect(0, 0, 1920, 1080), 1.0}}
        << std::vector<QRect>{QRect(1920, 200, 1280, 1024), QRect(0, 0, 1920, 1080)}
        << QSize(3200, 1224);
    // The compositor's layout need not start at 0: the desktop's top left is
    // that of its outputs.
    QTest::newRow("layout away from the origin")
        << std::vector<OutputPlace>{{QRect(-1280, 100, 1280, 800), 1.0},
                                    {QRect(0, 0, 1280, 800), 1.0}}
        << std::vector<QRect>{QRect(0, 100, 1280, 800), QRect(1280, 0, 1280, 800)}
        << QSize(2560, 900);
    QTest::newRow("fractional scale")
        << std::vector<OutputPlace>{{QRect(0, 0, 1707, 960), 1.5}}
        << std::vector<QRect>{QRect(0, 0, 2561, 1440)} << QSize(2561, 1440);
    QTest::newRow("no output") << std::vector<OutputPlace>{} << std::vector<QRect>{} << QSize(0, 0);
}

void TestDesktopParts::placesEachOutput()
{
    QFETCH(std::vector<OutputPlace>, outputs);
    QFETCH(std::vector<QRect>, parts);
    QFETCH(QSize, desktop);
    QSize size(-1, -1);
    QCOMPARE(DesktopParts(outputs, &size), parts);
    QCOMPARE(size, desktop);
}

QTEST_GUILESS_MAIN(TestDesktopParts)
#include "tst_DesktopParts.moc"

/*
 * A Qt test drives the photo wizard sheet with a fake desktop program finder, a fake wallpaper
 * setting and a fake active desktop, and checks what the background page offers and what Finish
 * applies. init resets the fixture's services and the fakes and builds a wallpaper keeper over the
 * fake setting. MakeSheet then wires the finder, keeper and desktop into m_choice before it
 * constructs and shows the sheet. The tests move through pages by clicking buttons found by object
 * name. cleanup destroys the sheet and flushes deferred deletes, so each data row starts with no
 * widgets left over.
 */
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "tests/support/CFakeDesktopWallpaper.h"
#include "tests/support/ListedPhoto.h"
#include "tests/support/WizardFixture.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CWizardPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// Registering EDesktopProgram as a metatype lets QTest data columns hold it, so addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(EDesktopProgram)

// Where a desktop program draws the wallpaper: the background page offers
// that wallpaper as the current one, and Finish gives the program's own
// setting the solid colour or the pattern, through a fake setting.
class TestDesktopBackground : public QObject, protected CWizardFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void currentWallpaperOffered_data();
    void currentWallpaperOffered();
    void finishAppliesTheBackground_data();
    void finishAppliesTheBackground();

private:
    void MakeSheet(EDesktopProgram program);
    void Click(const char* name);
    void GoToFinalPage();

    CFakeDesktopProgramFinder m_finder;
    CFakeDesktopWallpaper m_setting;
    CFakeActiveDesktop m_desktop;
    // The keeper holds a pointer to m_setting, so init rebuilds it only after the setting itself
    // has been reset.
    std::unique_ptr<CWallpaperKeeper> m_keeper;
    // The test owns the sheet so that cleanup can destroy it before counting the top-level
    // widgets.
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestDesktopBackground::init()
{
    QVERIFY(ResetServices());
    // Assigning fresh fakes clears the applied calls and the failOn value left over from the
    // previous data row.
    m_setting = CFakeDesktopWallpaper();
    m_setting.value = QJsonObject{{QStringLiteral("users"), true}};
    m_desktop = CFakeActiveDesktop();
    // The keeper writes its state to DesktopWallpaper.json in the fixture's directory, next to the
    // fake setting.
    m_keeper = std::make_unique<CWallpaperKeeper>(
        &m_setting, m_dir.filePath(QStringLiteral("DesktopWallpaper.json")));
}

void TestDesktopBackground::cleanup()
{
    m_sheet.reset();
    // Widgets released with deleteLater still exist until their DeferredDelete events are
    // processed, so without this step the count below could include them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().size() <= 1); // only the What's This bubble may stay
}

void TestDesktopBackground::MakeSheet(EDesktopProgram program)
{
    m_finder.program = program;
    // The fakes go into m_choice before the sheet is built, because the sheet receives Services()
    // in its constructor.
    m_choice.desktopProgram = &m_finder;
    m_choice.desktopWallpaper = m_keeper.get();
    m_choice.activeDesktop = &m_desktop;
    m_sheet = std::make_unique<CWizardSheet>(Services());
    m_sheet->show();
}

void TestDesktopBackground::Click(const char* name)
{
    auto* button = m_sheet->findChild<QPushButton*>(QLatin1String(name));
    // The button name doubles as the failure message, and a failure here returns only from Click,
    // so callers must check currentTestFailed.
    QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
    button->click();
}

void TestDesktopBackground::GoToFinalPage()
{
    // At most ten Next clicks are made, stopping when page 6 is active. If Next stops advancing,
    // the loop ends and the QCOMPARE below fails.
    for (int step = 0; step < 10 && m_sheet->GetActiveIndex() != 6; ++step) {
        Click("next");
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_sheet->GetActiveIndex(), 6);
}

void TestDesktopBackground::currentWallpaperOffered_data()
{
    QTest::addColumn<EDesktopProgram>("program");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("checked");
    // With no desktop program the wallpaper radio is disabled, and the stored BK_WALLPAPER choice
    // becomes BK_SOLID.
    QTest::newRow("bare window manager: the stored choice falls back to solid")
        << EDesktopProgram::None << false << BK_SOLID;
    QTest::newRow("xfdesktop draws the wallpaper") << EDesktopProgram::Xfce << true << BK_WALLPAPER;
    QTest::newRow("a desktop program we have no setting for")
        << EDesktopProgram::Unknown << true << BK_WALLPAPER;
}

void TestDesktopBackground::currentWallpaperOffered()
{
    QFETCH(EDesktopProgram, program);
    QFETCH(bool, offered);
    QFETCH(int, checked);
    MakeSheet(program);
    // Choosing the wallpaper before the first Next makes the option page decide whether that
    // choice can stand.
    m_sheet->GetPhotoDoc().SetBackground(BK_WALLPAPER);
    Click("next");
    CWizardPage* page = m_sheet->GetActivePage();
    QCOMPARE(page->GetTemplate(), IDD_OPTION);
    auto* current = qobject_cast<QRadioButton*>(page->GetDlgItem(IDC_BK_WALLPAPER));
    QVERIFY(current);
    QCOMPARE(current->isEnabled(), offered);
    // The checked column holds the expected background kind, and the radio is checked only when
    // that kind is BK_WALLPAPER.
    QCOMPARE(current->isChecked(), checked == BK_WALLPAPER);
    QCOMPARE(m_sheet->GetPhotoDoc().GetBackground(), checked);
    QCOMPARE(m_sheet->GetPhotoDoc().GetDesktopDrawsWallpaper(), offered);
    // No web page wallpaper: the document names none.
    QCOMPARE(m_sheet->GetPhotoDoc().GetCurrentWallpaper(), QByteArray());
}

void TestDesktopBackground::finishAppliesTheBackground_data()
{
    QTest::addColumn<EDesktopProgram>("program");
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("failOn"); // the call of the desktop's setting that fails
    QTest::addColumn<QString>("color");  // applied to the desktop; empty: nothing applied
    QTest::addColumn<bool>("tiled");
    QTest::addColumn<QByteArray>("bodyColor"); // on the desktop page
    QTest::newRow("solid colour") << EDesktopProgram::Xfce << BK_SOLID << QString() << "#336699"
                                  << false << QByteArray("BGCOLOR='#336699'");
    QTest::newRow("pattern: tiled over green")
        << EDesktopProgram::Plasma << BK_PATTERN << QString() << "#008000" << true
        << QByteArray("BGCOLOR='#008000'");
    QTest::newRow("current wallpaper: left as it is, page as for a solid colour")
        << EDesktopProgram::Gnome << BK_WALLPAPER << QString() << QString() << false
        << QByteArray("BGCOLOR='#336699'");
    QTest::newRow("nobody else draws the desktop")
        << EDesktopProgram::None << BK_SOLID << QString() << QString() << false
        << QByteArray("BGCOLOR='#336699'");
    // With failOn set to "Apply", the fake setting fails that call, so this row expects one
    // warning and no recorded apply.
    QTest::newRow("the desktop refuses: a warning, the page still made")
        << EDesktopProgram::Xfce << BK_SOLID << "Apply" << QString() << false
        << QByteArray("BGCOLOR='#336699'");
}

void TestDesktopBackground::finishAppliesTheBackground()
{
    QFETCH(EDesktopProgram, program);
    QFETCH(int, background);
    QFETCH(QString, failOn);
    QFETCH(QString, color);
    QFETCH(bool, tiled);
    QFETCH(QByteArray, bodyColor);
    m_setting.failOn = failOn;
    MakeSheet(program);
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.m_photos.Add(MakeListedPhoto(m_dir.path()), 480, 640);
    doc.SetBackground(background);
    // Worked example: in 0x996633 the low byte 0x33 is red, 0x66 is green and 0x99 is blue, which
    // gives "#336699".
    doc.SetSolidColor(0x996633); // COLORREF: red in the low byte
    const QByteArray pattern = QFile::encodeName(m_dir.filePath(QStringLiteral("Tile.bmp")));
    doc.SetPattern(pattern);
    GoToFinalPage();
    // The pages on the way may have set the kind from their own controls.
    doc.SetBackground(background);
    doc.SetSolidColor(0x996633);
    doc.SetPattern(pattern);
    Click("finish");

    // An empty colour covers the wallpaper row, the row with no desktop program and the refused
    // Apply, all of which leave applied empty.
    if (color.isEmpty()) {
        QVERIFY(m_setting.applied.isEmpty());
    } else {
        QCOMPARE(m_setting.applied.size(), 1);
        // QColor::name() gives lowercase "#rrggbb", which matches the column's format.
        QCOMPARE(m_setting.applied.first().color.name(), color);
        // Only the pattern row expects the tile path as the picture; solid colours expect an empty
        // string.
        QCOMPARE(m_setting.applied.first().strPicture,
                 tiled ? QFile::decodeName(pattern) : QString());
    }
    if (failOn.isEmpty()) {
        QVERIFY(m_messages.shown.isEmpty());
    } else {
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(m_messages.shown.first().contains(QStringLiteral("fake: cannot apply")));
    }
    // The desktop page is made and handed to the desktop either way.
    QVERIFY(m_desktop.wallpaper.endsWith(QStringLiteral("DskMain.htm")));
    QFile page(m_desktop.wallpaper);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The pattern page is checked for a BACKGROUND= attribute, and every other row is checked for
    // its BGCOLOR value.
    QVERIFY(
        page.readAll().contains(background == BK_PATTERN ? QByteArray("BACKGROUND=") : bodyColor));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDesktopBackground)
#include "tst_desktopbackground.moc"

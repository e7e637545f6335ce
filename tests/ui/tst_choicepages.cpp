/*
 * Tests the background choice page, the solid and frame colour pages and the schedule page of a
 * real wizard sheet, by driving their controls and checking what the document ends up holding.
 * Each test gets fresh fakes from init, builds the sheet with MakeSheet, and then either walks to
 * a page with the Next button or opens it directly with Open. The fake Active Desktop and colour
 * chooser are wired in through m_choice before the sheet is built, and the message fake collects
 * every refusal text. cleanup destroys the sheet and requires that no top-level window remains.
 */
#include "platform/dialogs/CQtColorChooser.h"
#include "tests/support/Fakes.h"
#include "tests/support/WizardFixture.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CColorSwatch.h"
#include "wizard/ui/CUpDown.h"
#include "wizard/ui/CWizardPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// Positions of the pages in the sheet's page list.
constexpr int kOptionPage = 1;
// Open and Page rely on these indices; a change in the sheet's page order breaks every test that
// opens a page by them.
constexpr int kFramePage = 4;
constexpr int kSchedulePage = 5;
constexpr int kSolidPage = 9;

// The exact texts the schedule page shows when it refuses a count; refusedCount compares them word
// for word.
const QString kIntegerMessage = QStringLiteral("Please enter an integer.");
const QString kRangeMessage = QStringLiteral("Please enter an integer between 1 and 480.");

// The schedule read back from the document together with its transition effects, compared as one
// value so a mismatch in any field fails the check.
struct Schedule
{
    qint32 choice = 0;
    qint32 count = 0;
    qint32 unit = 0;
    qint32 effects = 0;
    bool operator==(const Schedule& o) const
    {
        return choice == o.choice && count == o.count && unit == o.unit && effects == o.effects;
    }
};

Schedule ScheduleOf(const CPhotoDoc& doc)
{
    Schedule s;
    // GetSchedule fills the three fields through references; the effects come from the transition.
    doc.GetSchedule(s.choice, s.count, s.unit);
    s.effects = doc.GetTransition();
    return s;
}
} // namespace

// The background choice, the two colour pages and the schedule page, driven
// through their controls with fakes for the desktop, the colour chooser and
// the message box.
class TestChoicePages : public QObject, protected CWizardFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backgroundChoiceOnOpening_data();
    void backgroundChoiceOnOpening();
    void backgroundClicksReachDocumentAtOnce();

    void colourListOnOpening_data();
    void colourListOnOpening();
    void selectingAColourStoresItOnLeaving();
    void customColour_data();
    void customColour();
    void customColourCancelled();
    void qtChooserRoundTrip();

    void scheduleOnOpening_data();
    void scheduleOnOpening();
    void unitSwitchRaisesCount_data();
    void unitSwitchRaisesCount();
    void arrowsKeepToTheRange_data();
    void arrowsKeepToTheRange();
    void typedSecondsAreStored();
    void startupChoiceDropsEffects_data();
    void startupChoiceDropsEffects();
    void refusedCount_data();
    void refusedCount();
    void returningShowsValuesAsLeft();

private:
    void MakeSheet(bool withDesktop);
    void Click(const char* name);
    CWizardPage* Page(int index) const { return m_sheet->GetPage(index); }
    // Creates a page's window and activates it as the sheet does, without
    // walking through the pages in between.
    CWizardPage* Open(int index);
    // Looks the control up by its dialog id and casts it to T; a missing control or one of another
    // type gives null after a warning naming the id.
    template <class T> T* Control(CWizardPage* page, int id) const
    {
        auto* control = qobject_cast<T*>(page->GetDlgItem(id));
        if (!control)
            qWarning("control %d missing", id);
        return control;
    }
    CPhotoDoc& Doc() { return m_sheet->GetPhotoDoc(); }

    CFakeActiveDesktop m_desktop;
    CFakeColorChooser m_colors;
    std::unique_ptr<CWizardSheet> m_sheet;
};

// Every row starts with no recorded calls, no failOn and no prepared answers.
void TestChoicePages::init()
{
    QVERIFY(ResetServices());
    m_desktop = CFakeActiveDesktop();
    m_colors = CFakeColorChooser();
}

void TestChoicePages::MakeSheet(bool withDesktop)
{
    m_choice.activeDesktop = withDesktop ? &m_desktop : nullptr;
    m_choice.colors = &m_colors;
    m_sheet = std::make_unique<CWizardSheet>(Services());
    m_sheet->show();
    // Keys reach the focus widget only in the active window.
    m_sheet->activateWindow();
    // The keyboard tests below depend on the window being active, so the test fails here if it
    // never becomes so.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestChoicePages::cleanup()
{
    m_sheet.reset();
    // A window the sheet leaves open fails here instead of lingering into the next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestChoicePages::Click(const char* name)
{
    auto* button = m_sheet->findChild<QPushButton*>(QLatin1String(name));
    // Unlike the folder fixture's Click, visibility is not checked, only that the button exists
    // and is enabled.
    QVERIFY2(button && button->isEnabled(), name);
    button->click();
}

CWizardPage* TestChoicePages::Open(int index)
{
    CWizardPage* page = Page(index);
    // Open may be called again on a page that already has a window, as customColour does with the
    // frame page.
    page->Create();
    page->OnSetActive();
    return page;
}

void TestChoicePages::backgroundChoiceOnOpening_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("webView"); // the desktop shows its web wallpaper
    QTest::addColumn<QString>("wallpaper");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<bool>("currentEnabled");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("kept"); // the wallpaper the document names afterwards
    QTest::addColumn<int>("next");     // what Next asks of the sheet

    const QString none;
    // The current-wallpaper choice survives only when the desktop host exists, its web view is on,
    // both reads succeed and the path ends in .htm or .html in any case; Next then returns 0
    // instead of a page id.
    QTest::newRow("web page wallpaper, stored current")
        << BK_WALLPAPER << true << true << "/home/ann/Web/desk.htm" << none << true << BK_WALLPAPER
        << "/home/ann/Web/desk.htm" << 0;
    QTest::newRow("upper-case ending qualifies, path kept as it is")
        << BK_WALLPAPER << true << true << "/home/Ann/Web/DESK.HTM" << none << true << BK_WALLPAPER
        << "/home/Ann/Web/DESK.HTM" << 0;
    QTest::newRow(".html in mixed case") << BK_WALLPAPER << true << true << "/srv/Page.HtMl" << none
                                         << true << BK_WALLPAPER << "/srv/Page.HtMl" << 0;
    QTest::newRow("short name") << BK_WALLPAPER << true << true << "a.htm" << none << true
                                << BK_WALLPAPER << "a.htm" << 0;
    // Every other stored current-wallpaper case falls back to solid, with the current choice
    // disabled, no wallpaper kept and Next going to the solid colour page.
    QTest::newRow("bitmap wallpaper turns current into solid")
        << BK_WALLPAPER << true << true << "/home/ann/beach.bmp" << none << false << BK_SOLID
        << none << IDD_SOLID;
    QTest::newRow(".htm not at the end") << BK_WALLPAPER << true << true << "/home/ann/a.htm.bmp"
                                         << none << false << BK_SOLID << none << IDD_SOLID;
    QTest::newRow("empty wallpaper")
        << BK_WALLPAPER << true << true << "" << none << false << BK_SOLID << none << IDD_SOLID;
    QTest::newRow("web view switched off") << BK_WALLPAPER << true << false << "/home/ann/desk.htm"
                                           << none << false << BK_SOLID << none << IDD_SOLID;
    QTest::newRow("no desktop host") << BK_WALLPAPER << false << true << "/home/ann/desk.htm"
                                     << none << false << BK_SOLID << none << IDD_SOLID;
    // failOn makes the named fake call fail; a failed read of either the options or the wallpaper
    // counts as no web wallpaper, and no message is shown.
    QTest::newRow("options cannot be read")
        << BK_WALLPAPER << true << true << "/home/ann/desk.htm"
        << "GetDesktopItemOptions" << false << BK_SOLID << none << IDD_SOLID;
    QTest::newRow("wallpaper cannot be read")
        << BK_WALLPAPER << true << true << "/home/ann/desk.htm"
        << "GetWallpaper" << false << BK_SOLID << none << IDD_SOLID;
    // A stored pattern or solid choice is kept as it is; with a web wallpaper the current choice
    // is still enabled and the wallpaper recorded.
    QTest::newRow("pattern stays pattern") << BK_PATTERN << true << true << "/home/ann/beach.bmp"
                                           << none << false << BK_PATTERN << none << IDD_BACKGROUND;
    QTest::newRow("solid with a web wallpaper")
        << BK_SOLID << true << true << "/home/ann/desk.htm" << none << true << BK_SOLID
        << "/home/ann/desk.htm" << IDD_SOLID;
    // Stored kind 7 matches none of the three choices and is read as solid.
    QTest::newRow("unknown stored kind taken as solid")
        << 7 << true << true << "/home/ann/desk.htm" << none << true << BK_SOLID
        << "/home/ann/desk.htm" << IDD_SOLID;
}

void TestChoicePages::backgroundChoiceOnOpening()
{
    QFETCH(int, stored);
    QFETCH(bool, desktop);
    QFETCH(bool, webView);
    QFETCH(QString, wallpaper);
    QFETCH(QString, failOn);
    QFETCH(bool, currentEnabled);
    QFETCH(int, checked);
    QFETCH(QString, kept);
    QFETCH(int, next);
    // The fake's state is set before the sheet exists, since the page reads the desktop only when
    // it opens.
    m_desktop.activeDesktop = webView;
    m_desktop.wallpaper = wallpaper;
    m_desktop.failOn = failOn;
    MakeSheet(desktop);
    Doc().SetBackground(stored);
    Doc().m_photos.Add("/photos/a.jpg", 480, 640);

    // One Next from the first page reaches the option page, as the next check requires.
    Click("next");
    CWizardPage* page = m_sheet->GetActivePage();
    QCOMPARE(page->GetTemplate(), IDD_OPTION);
    QCOMPARE(Control<QRadioButton>(page, IDC_BK_WALLPAPER)->isEnabled(), currentEnabled);
    for (int id : {IDC_BK_SOLID, IDC_BK_PATTERN, IDC_BK_WALLPAPER})
        QCOMPARE(Control<QRadioButton>(page, id)->isChecked(), id == checked);
    QCOMPARE(Doc().GetBackground(), checked);
    QCOMPARE(Doc().GetCurrentWallpaper(), kept.toUtf8());
    QVERIFY(m_messages.shown.isEmpty());

    QCOMPARE(page->OnWizardNext(), next);
    // For every row, Back from the option page leads to the intro page.
    QCOMPARE(page->OnWizardBack(), IDD_INTRO);
}

void TestChoicePages::backgroundClicksReachDocumentAtOnce()
{
    MakeSheet(false);
    Click("next");
    CWizardPage* page = m_sheet->GetActivePage();
    QCOMPARE(Doc().GetBackground(), BK_SOLID);
    auto* pattern = Control<QRadioButton>(page, IDC_BK_PATTERN);
    auto* solid = Control<QRadioButton>(page, IDC_BK_SOLID);

    // On the button's text, where a user clicks.
    QTest::mouseClick(pattern, Qt::LeftButton, {}, QPoint(8, pattern->height() / 2));
    QVERIFY(pattern->isChecked());
    // The document changes on the click itself, before any Next, and Next now goes to the pattern
    // page.
    QCOMPARE(Doc().GetBackground(), BK_PATTERN);
    QCOMPARE(page->OnWizardNext(), IDD_BACKGROUND);

    // The arrow keys move the choice as a click does.
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Down);
    QVERIFY(solid->isChecked());
    // The key changes the document at once as well, and Next follows the new choice to the solid
    // colour page.
    QCOMPARE(Doc().GetBackground(), BK_SOLID);
    Click("next");
    QCOMPARE(m_sheet->GetActivePage()->GetTemplate(), IDD_SOLID);
    // Back returns to the same page object with the choice as it was left, and a second Back
    // reaches index 0.
    Click("back");
    QCOMPARE(m_sheet->GetActivePage(), page);
    QVERIFY(solid->isChecked());
    Click("back");
    QCOMPARE(m_sheet->GetActiveIndex(), 0);
}

void TestChoicePages::colourListOnOpening_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<quint32>("colour"); // the page's colour and, after leaving, the document's

    // Colours are held as 0x00BBGGRR, so 0x008000 is green, 0x000080 maroon and 0x0000FF red.
    const quint32 customEntry = 0x504080; // the factory custom entry
    // The row is the list index the page selects: Green is row 2, Black 0, Teal 15, and a colour
    // outside the sixteen named ones selects row 16, the custom entry, whose value then replaces
    // the stored colour on leaving.
    QTest::newRow("solid page, factory green") << kSolidPage << 0x008000u << 2 << 0x008000u;
    QTest::newRow("frame page, factory black") << kFramePage << 0x000000u << 0 << 0x000000u;
    QTest::newRow("frame page, teal") << kFramePage << 0x808000u << 15 << 0x808000u;
    QTest::newRow("frame page, unnamed colour becomes the custom entry")
        << kFramePage << 0x123456u << 16 << customEntry;
    QTest::newRow("solid page, unnamed colour becomes the custom entry")
        << kSolidPage << 0xFEFEFEu << 16 << customEntry;
}

void TestChoicePages::colourListOnOpening()
{
    QFETCH(int, page);
    QFETCH(quint32, stored);
    QFETCH(int, row);
    QFETCH(quint32, colour);
    MakeSheet(false);
    if (page == kSolidPage)
        Doc().SetSolidColor(stored);
    else
        Doc().SetFrameColor(stored);
    // The other colour is kept to show that leaving one colour page does not touch the other
    // colour.
    const COLORREF other = page == kSolidPage ? Doc().GetFrameColor() : Doc().GetSolidColor();

    CWizardPage* colourPage = Open(page);
    auto* list = Control<QListWidget>(colourPage, IDC_COLOR_LIST);
    // The seventeen entries in list order, each carrying its 0x00BBGGRR value in Qt::UserRole.
    const QList<QPair<QString, quint32>> expected = {
        {"Black", 0x000000},       {"White", 0xFFFFFF}, {"Green", 0x008000},  {"Maroon", 0x000080},
        {"Olive", 0x008080},       {"Navy", 0x800000},  {"Purple", 0x800080}, {"Grey", 0x808080},
        {"Yellow", 0x00FFFF},      {"Lime", 0x00FF00},  {"Aqua", 0xFFFF00},   {"Fuchsia", 0xFF00FF},
        {"Silver", 0xC0C0C0},      {"Red", 0x0000FF},   {"Blue", 0xFF0000},   {"Teal", 0x808000},
        {"Custom Color", 0x504080}};
    QCOMPARE(list->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(list->item(i)->text(), expected[i].first);
        QCOMPARE(list->item(i)->data(Qt::UserRole).toUInt(), expected[i].second);
    }
    QCOMPARE(list->currentRow(), row);
    QCOMPARE(list->selectedItems().size(), 1);
    // The swatch gets the colour split into bytes, red from the low byte and blue from the third,
    // so 0x808000 gives QColor(0, 128, 128).
    QCOMPARE(Control<CColorSwatch>(colourPage, IDC_SWATCH)->GetColor(),
             QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16)));
    // The document learns the colour only when the page is left.
    QCOMPARE(page == kSolidPage ? Doc().GetSolidColor() : Doc().GetFrameColor(), stored);

    // OnKillActive is called as the sheet would when leaving; true means leaving is allowed.
    QVERIFY(colourPage->OnKillActive());
    QCOMPARE(page == kSolidPage ? Doc().GetSolidColor() : Doc().GetFrameColor(), colour);
    QCOMPARE(page == kSolidPage ? Doc().GetFrameColor() : Doc().GetSolidColor(), other);
}

void TestChoicePages::selectingAColourStoresItOnLeaving()
{
    MakeSheet(false);
    // Two Next clicks from the intro: first the option page, then, with the default solid choice,
    // the solid colour page.
    Click("next");
    Click("next");
    CWizardPage* page = m_sheet->GetActivePage();
    QCOMPARE(page->GetTemplate(), IDD_SOLID);
    auto* list = Control<QListWidget>(page, IDC_COLOR_LIST);
    list->setFocus();
    // Green is selected; three rows down is Navy.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Navy"));
    // Navy is 0x800000, blue in the high byte, hence QColor(0, 0, 128); the document still holds
    // green until the page is left.
    QCOMPARE(Control<CColorSwatch>(page, IDC_SWATCH)->GetColor(), QColor(0, 0, 128));
    QCOMPARE(Doc().GetSolidColor(), COLORREF(0x008000));
    Click("back");
    // Back leaves the page too, so it stores the colour just as Next would, and the frame colour
    // stays untouched.
    QCOMPARE(Doc().GetSolidColor(), COLORREF(0x800000));
    QCOMPARE(Doc().GetFrameColor(), COLORREF(0x000000));
}

void TestChoicePages::customColour_data()
{
    QTest::addColumn<bool>("frameFirst"); // the frame page's window exists before the choice
    QTest::newRow("frame page made afterwards") << false;
    QTest::newRow("frame page made before") << true;
}

void TestChoicePages::customColour()
{
    QFETCH(bool, frameFirst);
    MakeSheet(false);
    // Slots holding 0 to 15 make each custom colour recognisable, so the checks can tell which
    // array the chooser was given.
    for (int i = 0; i < 16; ++i)
        Doc().m_crCustom[i] = quint32(i);
    // A frame page window made first keeps the custom entry it was built with; one made afterwards
    // shows the solid page's new custom colour.
    if (frameFirst)
        Open(kFramePage);
    // The fake answers 0x00AA11 and writes 0xC0FFEE into the first custom slot as a user would.
    m_colors.answers = {0x00AA11u};
    m_colors.customAfter = 0xC0FFEEu;

    CWizardPage* solid = Open(kSolidPage);
    Control<QPushButton>(solid, IDC_CUSTOM)->click();
    // Opened on the page's colour with the document's own custom colours.
    QCOMPARE(m_colors.initial, QList<quint32>{0x008000});
    QCOMPARE(m_colors.customShown.size(), 1);
    QCOMPARE(m_colors.customShown[0][0], 0u);
    QCOMPARE(m_colors.customShown[0][15], 15u);
    // The change to slot 0 is in the document as soon as the chooser closes.
    QCOMPARE(Doc().m_crCustom[0], 0xC0FFEEu);

    auto* list = Control<QListWidget>(solid, IDC_COLOR_LIST);
    // The chosen colour becomes the custom entry's value and is selected as row 16, and the
    // document's custom entry changes at once, while the solid colour waits for the page to be
    // left.
    QCOMPARE(list->currentRow(), 16);
    QCOMPARE(list->item(16)->data(Qt::UserRole).toUInt(), 0x00AA11u);
    QCOMPARE(Control<CColorSwatch>(solid, IDC_SWATCH)->GetColor(), QColor(0x11, 0xAA, 0x00));
    QCOMPARE(Doc().m_crCustomEntry, COLORREF(0x00AA11));
    QVERIFY(solid->OnKillActive());
    QCOMPARE(Doc().GetSolidColor(), COLORREF(0x00AA11));

    CWizardPage* frame = Open(kFramePage);
    const quint32 frameEntry =
        Control<QListWidget>(frame, IDC_COLOR_LIST)->item(16)->data(Qt::UserRole).toUInt();
    QCOMPARE(frameEntry, frameFirst ? 0x504080u : 0x00AA11u);
}

void TestChoicePages::customColourCancelled()
{
    MakeSheet(false);
    Doc().SetFrameColor(0x123456); // opens on "Custom Color"
    CWizardPage* frame = Open(kFramePage);
    auto* list = Control<QListWidget>(frame, IDC_COLOR_LIST);
    // Row 13 is Red, 0x0000FF, so the chooser opens on the current selection instead of the stored
    // colour.
    list->setCurrentRow(13); // Red
    // A nullopt answer plays a cancel: selection, custom entry and swatch stay as before, and
    // leaving stores red.
    m_colors.answers = {std::nullopt};
    Control<QPushButton>(frame, IDC_CUSTOM)->click();
    QCOMPARE(m_colors.initial, QList<quint32>{0x0000FF});
    QCOMPARE(list->currentRow(), 13);
    QCOMPARE(list->item(16)->data(Qt::UserRole).toUInt(), 0x504080u);
    QCOMPARE(Doc().m_crCustomEntry, COLORREF(0x504080));
    QCOMPARE(Control<CColorSwatch>(frame, IDC_SWATCH)->GetColor(), QColor(255, 0, 0));
    QVERIFY(frame->OnKillActive());
    QCOMPARE(Doc().GetFrameColor(), COLORREF(0x0000FF));
}

void TestChoicePages::qtChooserRoundTrip()
{
    // The desktop's chooser, answered by a "user" once it is open: the
    // document's custom colours are in its grid, and its answer comes back
    // as 0x00BBGGRR.
    quint32 custom[16] = {};
    custom[0] = 0x123456;
    custom[15] = 0xABCDEF;
    QColor shownFirst;
    QColor shownInitial;
    // The dialog is modal, so this single-shot runs inside its event loop; when no colour dialog
    // is found nothing is answered and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Slot 0 was 0x123456, which as 0x00BBGGRR means red 0x56, green 0x34 and blue 0x12.
        shownFirst = QColorDialog::customColor(0);
        shownInitial = dialog->currentColor();
        QColorDialog::setCustomColor(1, QColor(1, 2, 3));
        // QColor(86, 52, 18) is 0x56, 0x34, 0x12 and comes back as 0x123456.
        dialog->setCurrentColor(QColor(86, 52, 18));
        dialog->accept();
    });
    CQtColorChooser chooser;
    quint32 color = 0x008000;
    QVERIFY(chooser.ChooseColor(nullptr, color, custom));
    QCOMPARE(shownFirst, QColor(0x56, 0x34, 0x12));
    QCOMPARE(shownInitial, QColor(0, 128, 0));
    QCOMPARE(color, 0x123456u);
    // Slot 1, set in the dialog to (1, 2, 3), comes back as 0x030201; slot 15 was not touched and
    // keeps its value.
    QCOMPARE(custom[1], 0x030201u);
    QCOMPARE(custom[15], 0xABCDEFu);

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // A rejected dialog returns false and leaves `color` as it was.
    QVERIFY(!chooser.ChooseColor(nullptr, color, custom));
    QCOMPARE(color, 0x123456u);
}

void TestChoicePages::scheduleOnOpening_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("effects");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<bool>("effectsChecked");
    QTest::addColumn<int>("lowest"); // lowest count the arrows reach

    // Unit 0 is seconds and 1 minutes; in seconds the arrows stop at 6, in minutes at 1, and at
    // 480 either way.
    QTest::newRow("factory") << SCHED_INTERVAL << 2 << 1 << 1 << SCHED_INTERVAL << "2"
                             << "Minutes" << true << 1;
    QTest::newRow("seconds below six shown as stored")
        << SCHED_INTERVAL << 3 << 0 << 0 << SCHED_INTERVAL << "3"
        << "Seconds" << false << 6;
    // Each start and first daily show the stored count and unit, but the effects box unchecked and
    // the interval controls disabled.
    QTest::newRow("each start clears effects")
        << SCHED_EACH_START << 40 << 1 << 1 << SCHED_EACH_START << "40"
        << "Minutes" << false << 1;
    QTest::newRow("first daily") << SCHED_FIRST_DAILY << 5 << 0 << 0 << SCHED_FIRST_DAILY << "5"
                                 << "Seconds" << false << 6;
    // Choice 999 and unit 7 match nothing and are shown as interval and minutes, while the count
    // and effects are shown as stored.
    QTest::newRow("unknown choice and unit shown as the factory's")
        << 999 << 9 << 7 << 1 << SCHED_INTERVAL << "9"
        << "Minutes" << true << 1;
}

void TestChoicePages::scheduleOnOpening()
{
    QFETCH(int, choice);
    QFETCH(int, count);
    QFETCH(int, unit);
    QFETCH(int, effects);
    QFETCH(int, checked);
    QFETCH(QString, shown);
    QFETCH(QString, unitText);
    QFETCH(bool, effectsChecked);
    QFETCH(int, lowest);
    MakeSheet(false);
    // The document is set before Open, since the page reads it when activated.
    Doc().SetSchedule(choice, count, unit);
    Doc().SetTransition(effects);
    CWizardPage* page = Open(kSchedulePage);

    for (int id : {IDC_SCHED_EACH_START, IDC_SCHED_FIRST_DAILY, IDC_SCHED_INTERVAL})
        QCOMPARE(Control<QRadioButton>(page, id)->isChecked(), id == checked);
    const bool interval = checked == SCHED_INTERVAL;
    // A stored count below six seconds is shown as stored, although the
    // arrows would not step to it.
    QCOMPARE(Control<QLineEdit>(page, IDC_INTERVAL)->text(), shown);
    QCOMPARE(Control<QComboBox>(page, IDC_UNIT)->currentText(), unitText);
    QCOMPARE(Control<QCheckBox>(page, IDC_EFFECTS)->isChecked(), effectsChecked);
    auto* spin = Control<CUpDown>(page, IDC_INTERVAL_SPIN);
    QCOMPARE(spin->GetLower(), lowest);
    QCOMPARE(spin->GetUpper(), 480);
    // The interval controls are enabled only for the interval choice.
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_UNIT, IDC_EFFECTS})
        QCOMPARE(page->GetDlgItem(id)->isEnabled(), interval);
}

void TestChoicePages::unitSwitchRaisesCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inSeconds");
    QTest::newRow("2 becomes 6") << "2"
                                 << "6";
    QTest::newRow("5 becomes 6") << "5"
                                 << "6";
    QTest::newRow("6 stays") << "6"
                             << "6";
    QTest::newRow("10 stays") << "10"
                              << "10";
}

void TestChoicePages::unitSwitchRaisesCount()
{
    QFETCH(QString, typed);
    QFETCH(QString, inSeconds);
    MakeSheet(false);
    CWizardPage* page = Open(kSchedulePage);
    auto* edit = Control<QLineEdit>(page, IDC_INTERVAL);
    auto* unit = Control<QComboBox>(page, IDC_UNIT);
    auto* spin = Control<CUpDown>(page, IDC_INTERVAL_SPIN);
    edit->clear();
    // Typed with keys, so the edit's own input checks see the text.
    QTest::keyClicks(edit, typed);
    // Switching to seconds raises a count below 6 to 6 without converting it, and switching back
    // to minutes keeps it: 2 minutes becomes 6, and 10 stays 10.
    unit->setCurrentIndex(0);
    QCOMPARE(edit->text(), inSeconds);
    QCOMPARE(spin->GetLower(), 6);
    unit->setCurrentIndex(1);
    QCOMPARE(edit->text(), inSeconds);
    QCOMPARE(spin->GetLower(), 1);
}

void TestChoicePages::arrowsKeepToTheRange_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("seconds: down stops at 6") << 0 << "6" << int(Qt::Key_Down) << "6";
    QTest::newRow("seconds: up from 6") << 0 << "6" << int(Qt::Key_Up) << "7";
    QTest::newRow("minutes: down stops at 1") << 1 << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("minutes: up stops at 480") << 1 << "480" << int(Qt::Key_Up) << "480";
    // A typed 900 lies above 480; one Down puts it at the top, 480, not at 899.
    QTest::newRow("typed above the range is pulled in") << 1 << "900" << int(Qt::Key_Down) << "480";
    // An empty edit counts as below the range, so Up gives the lowest value, 6 in seconds.
    QTest::newRow("empty starts at the bottom") << 0 << "" << int(Qt::Key_Up) << "6";
}

void TestChoicePages::arrowsKeepToTheRange()
{
    QFETCH(int, unit);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, after);
    MakeSheet(false);
    CWizardPage* page = Open(kSchedulePage);
    Control<QComboBox>(page, IDC_UNIT)->setCurrentIndex(unit);
    auto* edit = Control<QLineEdit>(page, IDC_INTERVAL);
    edit->setText(start);
    // The row's int is turned back into a key code; the keys go to the edit, not to the spin
    // control.
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), after);
}

void TestChoicePages::typedSecondsAreStored()
{
    MakeSheet(false);
    CWizardPage* page = Open(kSchedulePage);
    // The factory 2 minutes becomes 6 seconds here, as the check after shows.
    Control<QComboBox>(page, IDC_UNIT)->setCurrentIndex(0);
    auto* edit = Control<QLineEdit>(page, IDC_INTERVAL);
    QCOMPARE(edit->text(), QStringLiteral("6"));
    // The arrows stop at 6 seconds, but a typed 3 is accepted.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("3"));
    QVERIFY(page->OnKillActive());
    // The effects stay at 1 from the factory settings.
    QCOMPARE(ScheduleOf(Doc()), (Schedule{SCHED_INTERVAL, 3, 0, 1}));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestChoicePages::startupChoiceDropsEffects_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("each start") << SCHED_EACH_START;
    QTest::newRow("first daily") << SCHED_FIRST_DAILY;
}

void TestChoicePages::startupChoiceDropsEffects()
{
    QFETCH(int, choice);
    MakeSheet(false);
    CWizardPage* page = Open(kSchedulePage);
    Control<QComboBox>(page, IDC_UNIT)->setCurrentIndex(0); // 2 minutes becomes 6 seconds
    Control<QRadioButton>(page, choice)->click();
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_UNIT, IDC_EFFECTS})
        QVERIFY(!page->GetDlgItem(id)->isEnabled());
    QVERIFY(!Control<QCheckBox>(page, IDC_EFFECTS)->isChecked());
    QVERIFY(page->OnKillActive());
    // The count and unit as shown, 6 seconds, are stored though their controls are disabled, and
    // the effects are stored as 0.
    QCOMPARE(ScheduleOf(Doc()), (Schedule{choice, 6, 0, 0}));

    // Back to the interval: the controls work again, the effects stay off
    // until the user checks them.
    Control<QRadioButton>(page, SCHED_INTERVAL)->click();
    for (int id : {IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_UNIT, IDC_EFFECTS})
        QVERIFY(page->GetDlgItem(id)->isEnabled());
    QVERIFY(!Control<QCheckBox>(page, IDC_EFFECTS)->isChecked());
}

void TestChoicePages::refusedCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed"); // typed with the keyboard rather than set
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("message");
    // Any count outside 1 to 480 gets the range message, even twenty digits, far beyond a 32-bit
    // number; text holding no number gets the integer message.
    QTest::newRow("481") << "481" << true << SCHED_INTERVAL << kRangeMessage;
    QTest::newRow("0") << "0" << true << SCHED_INTERVAL << kRangeMessage;
    QTest::newRow("too many digits for a number")
        << "99999999999999999999" << true << SCHED_INTERVAL << kRangeMessage;
    QTest::newRow("empty") << "" << true << SCHED_INTERVAL << kIntegerMessage;
    // Typed letters are refused by the edit, which stays empty; set directly they remain and still
    // give the integer message, while "-5" set directly counts as a number out of range.
    QTest::newRow("letters typed are refused, leaving it empty")
        << "abc" << true << SCHED_INTERVAL << kIntegerMessage;
    QTest::newRow("letters put in") << "abc" << false << SCHED_INTERVAL << kIntegerMessage;
    QTest::newRow("negative put in") << "-5" << false << SCHED_INTERVAL << kRangeMessage;
    // The count is checked on leaving even while the each-start choice disables the edit.
    QTest::newRow("checked also while the edit is disabled")
        << "481" << true << SCHED_EACH_START << kRangeMessage;
}

void TestChoicePages::refusedCount()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(int, choice);
    QFETCH(QString, message);
    MakeSheet(false);
    // The schedule before opening shows that a refused departure leaves the document as it was,
    // with exactly one message.
    const Schedule before = ScheduleOf(Doc());
    CWizardPage* page = Open(kSchedulePage);
    auto* edit = Control<QLineEdit>(page, IDC_INTERVAL);
    edit->clear();
    if (typed)
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
    Control<QRadioButton>(page, choice)->click();

    QVERIFY(!page->OnKillActive());
    QCOMPARE(m_messages.shown, QStringList{message});
    QCOMPARE(ScheduleOf(Doc()), before);
}

void TestChoicePages::returningShowsValuesAsLeft()
{
    MakeSheet(false);
    CWizardPage* page = Open(kSchedulePage);
    auto* edit = Control<QLineEdit>(page, IDC_INTERVAL);
    auto* unit = Control<QComboBox>(page, IDC_UNIT);
    auto* effects = Control<QCheckBox>(page, IDC_EFFECTS);
    unit->setCurrentIndex(0);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("45"));
    // The factory effects are on, so one click turns them off.
    effects->click();
    QVERIFY(!effects->isChecked());

    // A refused departure stores nothing; the next valid one stores all.
    edit->setText(QStringLiteral("481"));
    QVERIFY(!page->OnKillActive());
    edit->setText(QStringLiteral("45"));
    QVERIFY(page->OnKillActive());
    QCOMPARE(ScheduleOf(Doc()), (Schedule{SCHED_INTERVAL, 45, 0, 0}));

    // What the controls show on return comes from the page, not from the
    // document, which the page read once.
    Doc().SetSchedule(SCHED_INTERVAL, 2, 1);
    Doc().SetTransition(1);
    edit->setText(QStringLiteral("7"));
    unit->setCurrentIndex(1);
    effects->setChecked(true);
    QVERIFY(page->OnSetActive());
    QCOMPARE(edit->text(), QStringLiteral("45"));
    QCOMPARE(unit->currentText(), QStringLiteral("Seconds"));
    QVERIFY(!effects->isChecked());
    // The only message in the whole test is the one for the refused 481.
    QCOMPARE(m_messages.shown, QStringList{kRangeMessage});
}

// QTEST_MAIN makes the application object and runs every private slot, each between init and
// cleanup.
QTEST_MAIN(TestChoicePages)
#include "tst_choicepages.moc"

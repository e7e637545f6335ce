/*
 * Exercises the wizard's introduction and final pages through a real CWizardSheet that
 * CTestServices builds from fake desktop, URL launcher, message box, help viewer and clock
 * objects, with a fresh settings store in a temporary folder for each test. init resets the fakes
 * and the static typed count before every test. MakeSheet builds and shows the sheet without
 * running the event loop, and ShowSheet then waits for activation so that timers can fire. The
 * typewriter tests either call CIntroPage::OnTimer by hand or let its timer run. The final-page
 * tests reach page index 6 through GoToFinalPage, then inspect labels, buttons, the link and the
 * calls the fakes recorded.
 */
#include "common/CScaledBitmap.h"
#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedPhoto.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CFinalPage.h"
#include "wizard/ui/CIntroPage.h"
#include "wizard/ui/CLinkLabel.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <QUrl>
#include <QWhatsThis>

#include <memory>

namespace {
// Expected as the link's target, inside its visible text and in the fallback message, so these
// checks stay in step.
const QString kAddress = QStringLiteral("https://www.quorval.example");
} // namespace

// The introduction and the final page of the wizard, driven through a real
// sheet with fakes for the desktop, the browser and the message boxes.
class TestPanelPages : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test function and every data row.
    void init();
    void cleanup();

    void typewriterShowsOddLengths();
    // Each _data function supplies rows, and QtTest runs the matching test once per row, with
    // QFETCH reading the columns.
    void leavingShowsWholeHeading_data();
    void leavingShowsWholeHeading();
    void typedOncePerRun();
    void typewriterRunsOnItsTimer();
    void typewriterWaitsForTheScreen();
    void introductionContents();

    void finalPageBeforeFinish();
    void finishTwice_data();
    void finishTwice();
    void linkOpensAddress();
    void linkThatCannotOpen_data();
    void linkThatCannotOpen();
    void linkReleasedElsewhere();
    void linkInWhatsThisMode();

private:
    // A null desktop or launcher is passed on to the services, which is how the tests model its
    // absence.
    void MakeSheet(IActiveDesktop* desktop, IUrlLauncher* urls);
    void ShowSheet();
    void GoToFinalPage();
    void Click(const char* name);
    // Finds a sheet button by object name and returns null if none exists, which Click then
    // reports.
    QPushButton* Button(const char* name) const
    {
        return m_sheet->findChild<QPushButton*>(QLatin1String(name));
    }
    // The static_casts rely on the introduction being page 0 and the final page being page 6 of
    // the sheet.
    CIntroPage* Intro() const { return static_cast<CIntroPage*>(m_sheet->GetPage(0)); }
    CFinalPage* Final() const { return static_cast<CFinalPage*>(m_sheet->GetPage(6)); }
    QString Text(CWizardPage* page, int id) const
    {
        // A missing control or a non-QLabel yields a marker naming the id, so a comparison fails
        // with a readable value instead of dereferencing null.
        auto* label = qobject_cast<QLabel*>(page->GetDlgItem(id));
        return label ? label->text() : QStringLiteral("<no label %1>").arg(id);
    }
    // Null if the final page's IDC_LINE is not a CLinkLabel; finalPageBeforeFinish checks for that
    // before relying on it.
    CLinkLabel* Link() const { return qobject_cast<CLinkLabel*>(Final()->GetDlgItem(IDC_LINE)); }

    // Recreated in init, so every test writes into its own empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    CFakeMachineStore m_machine;
    CFakeUserProfile m_profile;
    CFakeMessageBox m_messages;
    CFakeHelpViewer m_help;
    CFakeClock m_clock{1000000000};
    CFakeActiveDesktop m_desktop;
    CFakeUrlLauncher m_urls;
    // Holds the desktop and launcher pointers that MakeSheet sets and that Make builds the sheet's
    // services from.
    CTestServices m_choice;
    // Members are destroyed in reverse order, so the sheet goes before the store it was made from.
    std::unique_ptr<CSettingsStore> m_store;
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestPanelPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Assigning fresh fakes clears what the previous test recorded: shown messages, help requests,
    // desktop calls and opened URLs.
    m_messages = CFakeMessageBox();
    m_help = CFakeHelpViewer();
    m_desktop = CFakeActiveDesktop();
    m_urls = CFakeUrlLauncher();
    // The trailing slash matches the folder prefix that finishTwice joins file names onto.
    m_store =
        std::make_unique<CSettingsStore>(m_dir->path() + QLatin1Char('/'), m_machine, m_profile);
    // Each test plays the typewriter from the start of a run.
    CIntroPage::ResetTypedCount();
}

void TestPanelPages::cleanup()
{
    // The sheet must be gone before the top-level widget count is checked.
    m_sheet.reset();
    // The web views of the folder pages leave their render widgets to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().size() <= 1); // only the What's This bubble may stay
}

void TestPanelPages::MakeSheet(IActiveDesktop* desktop, IUrlLauncher* urls)
{
    // Make reads these pointers when it builds the services, so they must be set before the sheet
    // is constructed.
    m_choice.activeDesktop = desktop;
    m_choice.urls = urls;
    m_sheet = std::make_unique<CWizardSheet>(m_choice.Make(*m_store, m_messages, m_help, m_clock));
    // Showing does not run the event loop; until ShowSheet waits for the
    // window, no timer tick arrives.
    m_sheet->show();
}

void TestPanelPages::ShowSheet()
{
    // Without a window manager nothing activates a new window by itself.
    m_sheet->activateWindow();
    // Fails the test if the window is not active within QtTest's default timeout; after this the
    // event loop has run, and timers can tick.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestPanelPages::Click(const char* name)
{
    QPushButton* button = Button(name);
    // A failed QVERIFY2 returns only from Click, so a caller that goes on afterwards must check
    // QTest::currentTestFailed.
    QVERIFY2(button, name);
    // A hidden or disabled button fails here instead of being clicked silently.
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    button->click();
}

void TestPanelPages::GoToFinalPage()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    // A photo is added only when the document has none, so the final page is always reached with
    // at least one listed photo.
    if (doc.m_photos.GetCount() == 0) {
        const QByteArray photo = MakeListedPhoto(m_dir->path());
        QVERIFY(!photo.isEmpty());
        doc.m_photos.Add(photo, 480, 640);
    }
    // The path depends on the background; Next leads to the final page on each.
    for (int step = 0; step < 10 && m_sheet->GetActiveIndex() != 6; ++step) {
        Click("next");
        // Stops the walk as soon as a Click inside it has failed.
        if (QTest::currentTestFailed())
            return;
    }
    // The ten-step bound means a page that never leads on fails here instead of looping forever.
    QCOMPARE(m_sheet->GetActiveIndex(), 6);
}

// No event loop runs in the typewriter tests, so the only ticks that arrive
// are the ones the test sends.
void TestPanelPages::typewriterShowsOddLengths()
{
    MakeSheet(&m_desktop, &m_urls);
    const QString full = QStringLiteral("A Desktop Vistaloom");
    // The heading has 19 characters, so the odd lengths 1, 3, …, 19 are shown, and the 20th tick
    // only ends the typing.
    QCOMPARE(full.size(), 19);
    QCOMPARE(Text(Intro(), IDC_HEADING), QString());
    QVERIFY(Intro()->IsTyping());

    for (int tick = 1; tick <= 20; ++tick) {
        Intro()->OnTimer(CIntroPage::kTypingTimer);
        // An odd tick shows that many characters, and an even tick keeps the previous odd length:
        // tick 4 shows 3, tick 5 shows 5, and tick 20 still shows 19 while typing stops.
        const int shown = qMin(tick % 2 == 1 ? tick : tick - 1, 19);
        QCOMPARE(Text(Intro(), IDC_HEADING), full.left(shown));
        QCOMPARE(Intro()->IsTyping(), tick < 20);
    }
    // The static count includes every typing tick, even the last one, which adds no character.
    QCOMPARE(CIntroPage::TypedCount(), 20);

    // Ticks of another timer are not the typewriter's.
    Intro()->OnTimer(2);
    QCOMPARE(CIntroPage::TypedCount(), 20);
}

void TestPanelPages::leavingShowsWholeHeading_data()
{
    // Number of typing ticks delivered before Next; the rows cover the start, a middle point, the
    // last visible character and the finished state.
    QTest::addColumn<int>("ticks");
    QTest::newRow("before the first tick") << 0;
    QTest::newRow("after one character") << 1;
    QTest::newRow("half way, between two showings") << 8;
    QTest::newRow("last character shown, timer still running") << 19;
    QTest::newRow("typing complete") << 20;
}

void TestPanelPages::leavingShowsWholeHeading()
{
    QFETCH(int, ticks);
    MakeSheet(&m_desktop, &m_urls);
    for (int i = 0; i < ticks; ++i)
        Intro()->OnTimer(CIntroPage::kTypingTimer);

    // Leaving the page ends the typing at whatever point it had reached.
    Click("next");
    QCOMPARE(m_sheet->GetActiveIndex(), 1);
    QVERIFY(!Intro()->IsTyping());
    Click("back");
    QCOMPARE(m_sheet->GetActiveIndex(), 0);
    QCOMPARE(Text(Intro(), IDC_HEADING), QStringLiteral("A Desktop Vistaloom"));
    // Coming back neither restarts the typing nor counts on.
    QVERIFY(!Intro()->IsTyping());
    // The count equals exactly the ticks sent before leaving, so nothing was counted while away or
    // on return.
    QCOMPARE(CIntroPage::TypedCount(), ticks);
}

void TestPanelPages::typedOncePerRun()
{
    MakeSheet(&m_desktop, &m_urls);
    for (int i = 0; i < 20; ++i)
        Intro()->OnTimer(CIntroPage::kTypingTimer);
    QVERIFY(!Intro()->IsTyping());

    // A second wizard in the same run starts with the count where it was:
    // its first tick shows the whole heading at once and ends the typing.
    m_sheet.reset();
    MakeSheet(&m_desktop, &m_urls);
    QVERIFY(Intro()->IsTyping());
    Intro()->OnTimer(CIntroPage::kTypingTimer);
    QCOMPARE(Text(Intro(), IDC_HEADING), QStringLiteral("A Desktop Vistaloom"));
    QVERIFY(!Intro()->IsTyping());
}

void TestPanelPages::typewriterRunsOnItsTimer()
{
    MakeSheet(&m_desktop, &m_urls);
    ShowSheet();
    // QTRY_ macros spin the event loop until the condition holds or the default timeout passes, so
    // the real typing timer delivers the ticks.
    QTRY_COMPARE(Text(Intro(), IDC_HEADING), QStringLiteral("A Desktop Vistaloom"));
    QTRY_VERIFY(!Intro()->IsTyping());
    // Driven by the timer, typing takes the same 20 ticks as the hand-driven test.
    QCOMPARE(CIntroPage::TypedCount(), 20);
}

void TestPanelPages::typewriterWaitsForTheScreen()
{
    // Made but not yet shown: the event loop runs long enough for several
    // ticks, and none comes.
    m_choice.activeDesktop = &m_desktop;
    m_choice.urls = &m_urls;
    // Built as in MakeSheet but without show().
    m_sheet = std::make_unique<CWizardSheet>(m_choice.Make(*m_store, m_messages, m_help, m_clock));
    QVERIFY(Intro()->IsTyping());
    // qWait runs the event loop for five typing periods; a timer that ran while hidden would have
    // ticked here.
    QTest::qWait(5 * CIntroPage::kTypingPeriod);
    QCOMPARE(CIntroPage::TypedCount(), 0);
    QCOMPARE(Text(Intro(), IDC_HEADING), QString());

    // On the screen, the heading is typed from its first letter.
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
    // At most one tick may land while waiting for exposure, so the heading still starts from its
    // first letter.
    QVERIFY(CIntroPage::TypedCount() <= 1);
    QTRY_COMPARE(Text(Intro(), IDC_HEADING), QStringLiteral("A Desktop Vistaloom"));
    QTRY_VERIFY(!Intro()->IsTyping());
    QCOMPARE(CIntroPage::TypedCount(), 20);
}

void TestPanelPages::introductionContents()
{
    MakeSheet(&m_desktop, &m_urls);
    CIntroPage* intro = Intro();
    QCOMPARE(Text(intro, IDC_DESCRIPTION), LoadString(IDS_INTRO_TEXT));
    // Besides matching the resource exactly, the text must contain this run of two spaces.
    QVERIFY(Text(intro, IDC_DESCRIPTION).contains(QStringLiteral("Glimmerbox  creates")));
    const QString notice = Text(intro, IDC_LINE);
    // qPrintable(notice) puts the actual text into the failure message.
    QVERIFY2(notice.contains(QStringLiteral("version 1.50")), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("Quorval Software")), qPrintable(notice));
    // On the introduction IDC_LINE is a plain label, while on the final page the same id is a
    // CLinkLabel.
    QVERIFY(!qobject_cast<CLinkLabel*>(intro->GetDlgItem(IDC_LINE)));

    auto* header = qobject_cast<CScaledBitmap*>(intro->GetDlgItem(IDC_HEADER));
    auto* banner = qobject_cast<CScaledBitmap*>(intro->GetDlgItem(IDC_BANNER));
    QVERIFY(header && banner);
    // The introduction's header uses the portrait bitmap, and the banner must have a non-empty
    // scaled size.
    QCOMPARE(header->CurrentBitmap(), IDB_HEADER_PORTRAIT);
    QCOMPARE(banner->CurrentBitmap(), IDB_BANNER);
    QVERIFY(!banner->ScaledSize().isEmpty());
    QVERIFY(intro->GetDlgItem(IDC_HEADING)->font().bold());

    // Everything sits on the white panel, dark on white whatever the
    // desktop's colours.
    auto* panel = intro->findChild<QFrame*>(QStringLiteral("panel"));
    QVERIFY(panel && panel->autoFillBackground());
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
    // Each of these five controls must sit inside the panel and leave its background unfilled, so
    // the panel's white shows behind black text.
    for (int id : {IDC_HEADER, IDC_BANNER, IDC_HEADING, IDC_DESCRIPTION, IDC_LINE}) {
        QWidget* control = intro->GetDlgItem(id);
        QVERIFY2(panel->isAncestorOf(control), qPrintable(QString::number(id)));
        QVERIFY(!control->autoFillBackground());
        QCOMPARE(control->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
}

void TestPanelPages::finalPageBeforeFinish()
{
    MakeSheet(&m_desktop, &m_urls);
    ShowSheet();
    GoToFinalPage();
    CFinalPage* page = Final();
    QCOMPARE(Text(page, IDC_HEADING), QStringLiteral("Now Ready to Update your Desktop..."));
    QCOMPARE(Text(page, IDC_DESCRIPTION), LoadString(IDS_FINAL_TEXT));
    QVERIFY(page->GetDlgItem(IDC_HEADING)->font().bold());
    QVERIFY(Button("back")->isEnabled());
    QVERIFY(Button("finish")->isEnabled());
    // The ampersand marks the mnemonic; after the first Finish the text becomes Close, as
    // finishTwice checks.
    QCOMPARE(Button("finish")->text(), QStringLiteral("&Finish"));
    QVERIFY(Button("cancel")->isEnabled());

    CLinkLabel* link = Link();
    QVERIFY(link);
    QCOMPARE(link->text(), QStringLiteral("Visit ") + kAddress);
    // The target is the bare address, while the visible text puts "Visit " in front of it.
    QCOMPARE(link->m_strTarget, kAddress);
    QVERIFY(link->font().bold());
    QVERIFY(link->font().underline());
    // Green, bold, underlined text with a bitmap cursor whose hot spot comes from the resource
    // constants.
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(link->cursor().hotSpot(), QPoint(IDC_HAND_HOTSPOT_X, IDC_HAND_HOTSPOT_Y));
}

void TestPanelPages::finishTwice_data()
{
    // title, text and picture are resource ids expected after the first Finish; failOn names a
    // desktop call that the fake is told to fail.
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("haveDesktop");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("picture");

    QTest::newRow("solid colour, desktop updated")
        << int(BK_SOLID) << true << QString() << IDS_UPDATED_TITLE << IDS_UPDATED_TEXT
        << IDB_CELEBRATION;
    QTest::newRow("own web wallpaper merged")
        << int(BK_WALLPAPER) << true << QString() << IDS_MERGED_TITLE << IDS_MERGED_TEXT
        << IDB_CELEBRATION;
    // Failing SetDesktopItemOptions leads to the failure texts with the stop picture.
    QTest::newRow("desktop refuses the options")
        << int(BK_PATTERN) << true << QStringLiteral("SetDesktopItemOptions") << IDS_FAILED_TITLE
        << IDS_FAILED_TEXT << IDB_STOP;
    // A null desktop gives the same failure page as a refused call.
    QTest::newRow("no Active Desktop")
        << int(BK_SOLID) << false << QString() << IDS_FAILED_TITLE << IDS_FAILED_TEXT << IDB_STOP;
}

void TestPanelPages::finishTwice()
{
    QFETCH(int, background);
    QFETCH(bool, haveDesktop);
    QFETCH(QString, failOn);
    QFETCH(int, title);
    QFETCH(int, text);
    QFETCH(int, picture);

    const QString folder = m_dir->path() + QLatin1Char('/');
    if (background == BK_WALLPAPER) {
        // The user's own web wallpaper, which the frame is merged into.
        QFile page(folder + QStringLiteral("Mine.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body bgcolor=\"#102030\"><p>mine</p></body></html>");
        page.close();
        // The fake desktop then reports this file as the current wallpaper, with the active
        // desktop switched on.
        m_desktop.wallpaper = page.fileName();
        m_desktop.activeDesktop = true;
    }
    m_desktop.failOn = failOn;
    // When haveDesktop is false the sheet gets a null desktop and has nothing to update.
    MakeSheet(haveDesktop ? &m_desktop : nullptr, &m_urls);
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    // The background choice is set on the document directly, not through the background page.
    doc.SetBackground(background);
    if (background == BK_WALLPAPER)
        doc.SetCurrentWallpaper(m_desktop.wallpaper.toUtf8());
    if (background == BK_PATTERN)
        doc.SetPattern((folder + QStringLiteral("tile.gif")).toUtf8());
    ShowSheet();
    GoToFinalPage();
    // Created only after the final page is reached, so it counts just the presses below.
    QSignalSpy finished(m_sheet.get(), &QDialog::finished);

    // The first press updates the desktop and shows how it went.
    Click("finish");
    // The dialog stays open after the first press, and no finished signal has been sent yet.
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(finished.size(), 0);
    QVERIFY(Final()->IsDone());
    QCOMPARE(Text(Final(), IDC_HEADING), LoadString(title));
    QCOMPARE(Text(Final(), IDC_DESCRIPTION), LoadString(text));
    auto* header = qobject_cast<CScaledBitmap*>(Final()->GetDlgItem(IDC_HEADER));
    QCOMPARE(header->CurrentBitmap(), picture);
    QVERIFY(!header->ScaledSize().isEmpty());
    QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
    QVERIFY(Button("finish")->isVisible() && Button("finish")->isEnabled());
    QVERIFY(!Button("back")->isVisible());
    QVERIFY(!Button("next")->isVisible());
    // Cancel is disabled once the update has run, which leaves Close as the only way out.
    QVERIFY(!Button("cancel")->isEnabled());
    // The pages are written even when the desktop fails or is absent.
    QVERIFY(QFile::exists(folder + QStringLiteral("DskMain.htm")));
    QVERIFY(QFile::exists(folder + QStringLiteral("DskLst00.htm")));
    // Only a successful update points the wallpaper at DskMain.htm, turns the active desktop on
    // and applies exactly once.
    if (haveDesktop && failOn.isEmpty()) {
        QCOMPARE(m_desktop.wallpaper, folder + QStringLiteral("DskMain.htm"));
        QVERIFY(m_desktop.activeDesktop);
        QCOMPARE(m_desktop.applied.size(), 1);
    } else {
        QVERIFY(m_desktop.applied.isEmpty());
    }
    // Every outcome is shown on the page itself, never in a message box.
    QVERIFY(m_messages.shown.isEmpty());

    // The second press ends the wizard with Finish and updates nothing again.
    const QStringList callsBefore = m_desktop.calls;
    // Deleting a written file shows that the second press does not write the pages again.
    QVERIFY(QFile::remove(folder + QStringLiteral("DskLst00.htm")));
    Click("finish");
    QCOMPARE(finished.size(), 1);
    // The dialog ends with Accepted, as if Finish had been pressed.
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Accepted));
    QCOMPARE(m_desktop.calls, callsBefore);
    QVERIFY(!QFile::exists(folder + QStringLiteral("DskLst00.htm")));
}

void TestPanelPages::linkOpensAddress()
{
    MakeSheet(&m_desktop, &m_urls);
    ShowSheet();
    GoToFinalPage();
    // A left click inside the link's area.
    QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one URL, the address, reaches the launcher.
    QCOMPARE(m_urls.opened, QList<QUrl>{QUrl(kAddress)});
    QVERIFY(m_messages.shown.isEmpty());
    // From the keyboard as well.
    Link()->setFocus();
    // Space on the focused link opens it a second time.
    QTest::keyClick(Link(), Qt::Key_Space);
    QCOMPARE(m_urls.opened.size(), 2);
}

void TestPanelPages::linkThatCannotOpen_data()
{
    QTest::addColumn<bool>("haveLauncher");
    // The button that the fake message box reports as pressed.
    QTest::addColumn<int>("answer");
    QTest::newRow("browser fails, OK") << true << int(MessageResult::Ok);
    QTest::newRow("browser fails, Cancel") << true << int(MessageResult::Cancel);
    // With no launcher nothing is recorded as opened, yet the same message appears.
    QTest::newRow("no launcher at all") << false << int(MessageResult::Ok);
}

void TestPanelPages::linkThatCannotOpen()
{
    QFETCH(bool, haveLauncher);
    QFETCH(int, answer);
    // The launcher refuses every URL, so the page falls back to the message.
    m_urls.opens = false;
    m_messages.answer = MessageResult(answer);
    MakeSheet(&m_desktop, haveLauncher ? &m_urls : nullptr);
    ShowSheet();
    GoToFinalPage();
    // The background choice page asked about the wallpaper on the way.
    m_desktop.calls.clear();

    QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(5, 5));
    // A failing launcher still records the attempt.
    QCOMPARE(m_urls.opened.size(), haveLauncher ? 1 : 0);
    QCOMPARE(m_messages.shown,
             QStringList{QStringLiteral("Start your web browser and visit ") + kAddress});
    // A single OK/Cancel box carries the address for the user to visit by hand.
    QCOMPARE(m_messages.buttons, QList<MessageButtons>{MessageButtons::OkCancel});

    // Whatever the answer, the wizard goes on exactly where it was.
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(m_sheet->GetActiveIndex(), 6);
    QVERIFY(!Final()->IsDone());
    QCOMPARE(Text(Final(), IDC_HEADING), QStringLiteral("Now Ready to Update your Desktop..."));
    QCOMPARE(Button("finish")->text(), QStringLiteral("&Finish"));
    QVERIFY(Button("back")->isEnabled());
    QVERIFY(Button("cancel")->isEnabled());
    // Neither answer calls the desktop or writes the pages.
    QVERIFY(m_desktop.calls.isEmpty());
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/DskMain.htm")));
}

void TestPanelPages::linkReleasedElsewhere()
{
    MakeSheet(&m_desktop, &m_urls);
    ShowSheet();
    GoToFinalPage();
    // A press on the link dragged off it before release opens nothing.
    QTest::mousePress(Link(), Qt::LeftButton, {}, QPoint(5, 5));
    // The release point lies 20 pixels below the link's bottom edge, outside the link.
    QTest::mouseRelease(Link(), Qt::LeftButton, {}, QPoint(5, Link()->height() + 20));
    QVERIFY(m_urls.opened.isEmpty());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestPanelPages::linkInWhatsThisMode()
{
    MakeSheet(&m_desktop, &m_urls);
    ShowSheet();
    GoToFinalPage();
    // Clicking the What's This button puts the next click into help mode.
    Click("whatsThis");
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(Link(), Qt::LeftButton, {}, QPoint(5, 5));
    // QTRY waits until the help viewer has received exactly one request, a context popup for the
    // link's control.
    QTRY_COMPARE(m_help.requests.size(), 1);
    QCOMPARE(m_help.requests[0], qMakePair(HelpCommand::ContextPopup, quint32(0x10000 + IDC_LINE)));
    // Asking what the link is does not follow it.
    QVERIFY(m_urls.opened.isEmpty());
}

// QTEST_MAIN supplies main with a QApplication, which these widget tests need.
QTEST_MAIN(TestPanelPages)
#include "tst_panelpages.moc"

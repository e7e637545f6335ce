/*
 * Drives the wizard sheet offscreen through its named buttons and keys, and checks page order,
 * captions, button states and help requests, along with the bitmap fitting arithmetic of
 * CScaledBitmap. Each test gets a fresh CWizardSheet from init, after the fixture's services are
 * reset and given a fake active desktop with a web page wallpaper. The sheet is then shown and
 * made active so that key clicks such as Escape and F1 reach it. Which pages follow depends on the
 * photo document's background and photo list, so tests set these before clicking. Help goes to the
 * fixture's fake help, whose recorded requests are compared along with the fake message sink's
 * texts. Cleanup destroys the sheet and flushes deferred deletes before counting top-level
 * windows.
 */
#include "common/CScaledBitmap.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedPhoto.h"
#include "tests/support/WizardFixture.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CReSelectPage.h"
#include "wizard/ui/CWizardPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <QWhatsThis>

#include <memory>

// The wizard frame driven through its real buttons, offscreen.
class TestWizardSheet : public QObject, protected CWizardFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captions();
    void flow_data();
    void flow();
    void buttonStates_data();
    void buttonStates();
    void noPhotosLeadsToMessagePage();
    void initialisesOnceTransfersOnReturn();
    void escapeAndCloseBoxCancel();
    void afterCancelToClose();
    void helpTopics();
    void missingHelpFile();
    void fitBitmap_data();
    void fitBitmap();

private:
    // Fails the test unless the named button exists, is visible and is enabled. As a helper, a
    // failure returns only from Click, and the test goes on to its next check.
    void Click(const char* button);
    // Buttons are looked up by object name ("next", "back", "finish", "cancel", "help" and
    // "whatsThis" in these tests), giving null if one is absent.
    QPushButton* Button(const char* name) const
    {
        return m_sheet->findChild<QPushButton*>(QLatin1String(name));
    }
    // The template id of the active page; the introduction and the final page both report
    // IDD_INTRO.
    int ActiveTemplate() const { return m_sheet->GetActivePage()->GetTemplate(); }

    // Given to the services through m_choice in init, before the sheet is built.
    CFakeActiveDesktop m_desktop;
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestWizardSheet::init()
{
    QVERIFY(ResetServices());
    // A web page wallpaper, so that the current wallpaper can be chosen.
    m_desktop.activeDesktop = true;
    m_desktop.wallpaper = QStringLiteral("/home/user/desk.htm");
    m_choice.activeDesktop = &m_desktop;
    m_sheet = std::make_unique<CWizardSheet>(Services());
    m_sheet->show();
    // Shortcuts such as F1 reach only the active window; without a window
    // manager nobody else makes it active.
    m_sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestWizardSheet::cleanup()
{
    m_sheet.reset();
    // The web views of the folder pages leave their render widgets to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().size() <= 1); // only the What's This bubble may stay
}

void TestWizardSheet::Click(const char* name)
{
    QPushButton* button = Button(name);
    QVERIFY2(button, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    button->click();
}

void TestWizardSheet::captions()
{
    const QString name = QStringLiteral("Glimmerbox Wallpaper Wizard");
    // Seven numbered pages, then three unnumbered ones that the numbered path branches to.
    const QStringList expected = {name + " (1 of 7)",
                                  name + " (2 of 7)",
                                  name + " (3 of 7)",
                                  name + " (4 of 7)",
                                  name + " (5 of 7)",
                                  name + " (6 of 7)",
                                  name + " (7 of 7)",
                                  name,
                                  name,
                                  name};
    QCOMPARE(m_sheet->GetPageCount(), expected.size());
    // Index 6, the final page, reuses IDD_INTRO; indices 7 to 9 are the reselect, background and
    // solid pages.
    const QList<int> templates = {IDD_INTRO,       IDD_OPTION,   IDD_SELECT, IDD_POSITION,
                                  IDD_FRAME_COLOR, IDD_SCHEDULE, IDD_INTRO,  IDD_RESELECT,
                                  IDD_BACKGROUND,  IDD_SOLID};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(m_sheet->GetPage(i)->GetTitle(), expected[i]);
        QCOMPARE(m_sheet->GetPage(i)->GetTemplate(), templates[i]);
    }
    // The window title follows the active page, here the first.
    QCOMPARE(m_sheet->windowTitle(), expected[0]);
}

void TestWizardSheet::flow_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("buttons"); // n = Next, b = Back
    QTest::addColumn<QList<int>>("templates");

    // Next from the solid page goes on to the photo page, but Back from there returns to the
    // option page and skips the solid page.
    QTest::newRow("solid colour path")
        << BK_SOLID << "nnnb" << QList<int>{IDD_OPTION, IDD_SOLID, IDD_SELECT, IDD_OPTION};
    QTest::newRow("solid page back")
        << BK_SOLID << "nnb" << QList<int>{IDD_OPTION, IDD_SOLID, IDD_OPTION};
    QTest::newRow("pattern path") << BK_PATTERN << "nnnb"
                                  << QList<int>{IDD_OPTION, IDD_BACKGROUND, IDD_SELECT, IDD_OPTION};
    QTest::newRow("pattern page back")
        << BK_PATTERN << "nnb" << QList<int>{IDD_OPTION, IDD_BACKGROUND, IDD_OPTION};
    // The wallpaper path takes no extra page: option, photos, position, frame colour, schedule,
    // then the final page.
    QTest::newRow("current wallpaper path")
        << BK_WALLPAPER << "nnnnnn" << QList<int>{IDD_OPTION,      IDD_SELECT,   IDD_POSITION,
                                                  IDD_FRAME_COLOR, IDD_SCHEDULE, IDD_INTRO};
    QTest::newRow("back through the numbered path")
        << BK_WALLPAPER << "nnnnnnbbbbb"
        << QList<int>{IDD_OPTION,   IDD_SELECT, IDD_POSITION, IDD_FRAME_COLOR,
                      IDD_SCHEDULE, IDD_INTRO,  IDD_SCHEDULE, IDD_FRAME_COLOR,
                      IDD_POSITION, IDD_SELECT, IDD_OPTION};
    // The twelfth press leaves the option page for the introduction at the sheet's start.
    QTest::newRow("back to the introduction, not the final page")
        << BK_WALLPAPER << "nnnnnnbbbbbb"
        << QList<int>{IDD_OPTION,   IDD_SELECT, IDD_POSITION, IDD_FRAME_COLOR,
                      IDD_SCHEDULE, IDD_INTRO,  IDD_SCHEDULE, IDD_FRAME_COLOR,
                      IDD_POSITION, IDD_SELECT, IDD_OPTION,   IDD_INTRO};
}

void TestWizardSheet::flow()
{
    QFETCH(int, background);
    QFETCH(QString, buttons);
    QFETCH(QList<int>, templates);
    m_sheet->GetPhotoDoc().SetBackground(background);
    // A listed photo is added so that Next from the photo page goes on instead of to the reselect
    // page.
    const QByteArray photo = MakeListedPhoto(m_dir.path());
    QVERIFY(!photo.isEmpty());
    m_sheet->GetPhotoDoc().m_photos.Add(photo, 480, 640);
    for (int i = 0; i < buttons.size(); ++i) {
        Click(buttons[i] == QLatin1Char('n') ? "next" : "back");
        QCOMPARE(ActiveTemplate(), templates[i]);
    }
    // The final page and the introduction share a template; the index tells them apart.
    if (buttons == QStringLiteral("nnnnnn"))
        QCOMPARE(m_sheet->GetActiveIndex(), 6);
}

void TestWizardSheet::buttonStates_data()
{
    QTest::addColumn<int>("nexts");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<QString>("title");
    // nexts counts the Next clicks from the introduction along the wallpaper path.
    QTest::newRow("introduction") << 0 << false << true << false << "(1 of 7)";
    QTest::newRow("photo page") << 2 << true << true << false << "(3 of 7)";
    QTest::newRow("schedule") << 5 << true << true << false << "(6 of 7)";
    // On the final page Next is hidden or disabled, and Finish takes its place as the default
    // button.
    QTest::newRow("final page") << 6 << true << false << true << "(7 of 7)";
}

void TestWizardSheet::buttonStates()
{
    QFETCH(int, nexts);
    QFETCH(bool, back);
    QFETCH(bool, next);
    QFETCH(bool, finish);
    QFETCH(QString, title);
    m_sheet->GetPhotoDoc().SetBackground(BK_WALLPAPER);
    const QByteArray photo = MakeListedPhoto(m_dir.path());
    QVERIFY(!photo.isEmpty());
    m_sheet->GetPhotoDoc().m_photos.Add(photo, 480, 640);
    for (int i = 0; i < nexts; ++i)
        Click("next");
    QCOMPARE(Button("back")->isEnabled(), back);
    QCOMPARE(Button("next")->isVisible() && Button("next")->isEnabled(), next);
    QCOMPARE(Button("finish")->isVisible() && Button("finish")->isEnabled(), finish);
    QVERIFY(m_sheet->windowTitle().endsWith(title));
    QVERIFY((finish ? Button("finish") : Button("next"))->isDefault());
}

void TestWizardSheet::noPhotosLeadsToMessagePage()
{
    m_sheet->GetPhotoDoc().SetBackground(BK_WALLPAPER);
    Click("next");
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SELECT);
    Click("next");
    // With no photos listed, Next from the photo page goes to the unnumbered reselect page instead
    // of the position page.
    QCOMPARE(ActiveTemplate(), IDD_RESELECT);
    QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Glimmerbox Wallpaper Wizard"));
    auto* heading = qobject_cast<QLabel*>(m_sheet->GetActivePage()->GetDlgItem(IDC_HEADING));
    QCOMPARE(heading->text(), QStringLiteral("Please select some photos..."));
    // Only Back: the page's own request came after the base's.
    QVERIFY(Button("back")->isEnabled());
    QVERIFY(!Button("next")->isEnabled());
    Click("back");
    QCOMPARE(ActiveTemplate(), IDD_SELECT);
    // Back from the reselect page returns to the photo page, whose title carries its number again.
    QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Glimmerbox Wallpaper Wizard (3 of 7)"));
}

void TestWizardSheet::initialisesOnceTransfersOnReturn()
{
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    doc.SetBackground(BK_SOLID);
    Click("next");
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SOLID);
    Click("back");
    // The choice page read the document when its window was made; a later
    // change in the document does not run that again.
    doc.SetBackground(BK_PATTERN);
    Click("next");
    // Still the solid page: the option page keeps the choice it read first, not the pattern now in
    // the document.
    QCOMPARE(ActiveTemplate(), IDD_SOLID);

    // A second activation moves the page's data into its controls again.
    Click("next");
    Click("next");
    // No photos are listed, so the path from the photo page ends on the reselect page.
    QCOMPARE(ActiveTemplate(), IDD_RESELECT);
    auto* heading = qobject_cast<QLabel*>(m_sheet->GetReSelectPage()->GetDlgItem(IDC_HEADING));
    QCOMPARE(heading->text(), QStringLiteral("Please select some photos..."));
    heading->setText(QStringLiteral("tampered"));
    Click("back");
    // Leaving the page does not write over the control.
    QCOMPARE(heading->text(), QStringLiteral("tampered"));
    Click("next");
    QCOMPARE(heading->text(), QStringLiteral("Please select some photos..."));
    QCOMPARE(m_sheet->GetReSelectPage()->GetPosition(), 8);
}

void TestWizardSheet::escapeAndCloseBoxCancel()
{
    QSignalSpy finished(m_sheet.get(), &QDialog::finished);
    // Escape rejects the sheet, and finished carries the result code.
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
    // Shown again because finishing hid it, so that close() acts on a visible window.
    m_sheet->show();
    m_sheet->close();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished[1][0].toInt(), int(QDialog::Rejected));
}

void TestWizardSheet::afterCancelToClose()
{
    m_sheet->SetFinishText(QStringLiteral("Close"));
    // CancelToClose leaves a single Close button: Back and Next are hidden and Cancel is disabled.
    m_sheet->CancelToClose();
    QVERIFY(!Button("back")->isVisible());
    QVERIFY(!Button("next")->isVisible());
    QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
    QVERIFY(Button("finish")->isEnabled());
    QVERIFY(!Button("cancel")->isEnabled());
    QSignalSpy finished(m_sheet.get(), &QDialog::finished);
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    // With Cancel disabled, Escape no longer ends the wizard.
    QCOMPARE(finished.size(), 0);
    // The close box now ends the wizard like the Close button.
    m_sheet->close();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Accepted));
}

void TestWizardSheet::helpTopics()
{
    m_sheet->GetPhotoDoc().SetBackground(BK_WALLPAPER);
    // Help on the introduction and F1 on the photo page each ask for a context topic of 0x20000
    // plus the page's template id.
    Click("help");
    Click("next");
    Click("next");
    QTest::keyClick(m_sheet.get(), Qt::Key_F1);
    QCOMPARE(m_help.requests.size(), 2);
    QCOMPARE(m_help.requests[0], qMakePair(HelpCommand::Context, quint32(0x20000 + IDD_INTRO)));
    QCOMPARE(m_help.requests[1], qMakePair(HelpCommand::Context, quint32(0x20000 + IDD_SELECT)));

    // "?" then a click on a control asks for that control's popup topic.
    Click("whatsThis");
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QWidget* heading = m_sheet->GetActivePage()->GetDlgItem(IDC_HEADING);
    QTest::mouseClick(heading, Qt::LeftButton, {}, QPoint(2, 2));
    // QTRY_COMPARE waits for the request rather than expecting it as soon as the click returns.
    QTRY_COMPARE(m_help.requests.size(), 3);
    // Control topics are 0x10000 plus the control id, asked for as a popup.
    QCOMPARE(m_help.requests[2],
             qMakePair(HelpCommand::ContextPopup, quint32(0x10000 + IDC_HEADING)));
    // What's This mode ends after that one click.
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestWizardSheet::missingHelpFile()
{
    m_help.available = false;
    QTest::keyClick(m_sheet.get(), Qt::Key_F1);
    // With help unavailable, F1 shows one message instead of sending a request.
    QCOMPARE(m_messages.shown, QStringList{QStringLiteral("Failed to launch help.")});
    // The wizard goes on.
    QVERIFY(m_sheet->isVisible());
    Click("next");
    // Next still works after the failed help, and the sheet moves to index 1.
    QCOMPARE(m_sheet->GetActiveIndex(), 1);
}

void TestWizardSheet::fitBitmap_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("bitmap");
    QTest::addColumn<QSize>("expected");
    // The bitmap is scaled by the smaller of the two ratios. Here 280 / 269 = 1.041 is below 150 /
    // 128 = 1.172, so the width becomes 128 * 1.041 = 133.2, given as 133.
    QTest::newRow("height-bound") << QSize(150, 280) << QSize(128, 269) << QSize(133, 280);
    // Here 150 / 128 = 1.172 is below 350 / 269 = 1.301, so the height becomes 269 * 1.172 =
    // 315.2, given as 315.
    QTest::newRow("width-bound") << QSize(150, 350) << QSize(128, 269) << QSize(150, 315);
    // Both ratios are 2, so the bitmap fills the client exactly.
    QTest::newRow("equal scales") << QSize(100, 200) << QSize(50, 100) << QSize(100, 200);
    // A wide bitmap into a square: 100 / 430 = 0.233 sets the scale, and the height 83 * 0.233 =
    // 19.3 becomes 19.
    QTest::newRow("wide into tall") << QSize(100, 100) << QSize(430, 83) << QSize(100, 19);
}

void TestWizardSheet::fitBitmap()
{
    QFETCH(QSize, client);
    QFETCH(QSize, bitmap);
    QFETCH(QSize, expected);
    QCOMPARE(CScaledBitmap::FitSize(client, bitmap), expected);
}

QTEST_MAIN(TestWizardSheet)
#include "tst_wizardsheet.moc"

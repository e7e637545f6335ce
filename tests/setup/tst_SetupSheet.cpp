/*
 * Drives the setup wizard end to end, with fakes standing in for help, message boxes, the folder
 * chooser, the desktop probe, the desktop shell and the ticker, while the expander is the concrete
 * CSzddExpander working on a distribution made fresh for each test. init builds that distribution
 * in a temporary folder and shows a new sheet. Most tests then click Next, Back and Finish by
 * object name and read the active page's controls by their ids. cleanup destroys the sheet and
 * checks that no window, override cursor or running ticker is left behind. The fakes record what
 * the sheet asked of them, and a test sets their answers before the clicks that use them.
 */
#include "common/CScaledBitmap.h"
#include "common/Failure.h"
#include "platform/activedesktop/IDesktopHostProbe.h"
#include "platform/files/CSzddExpander.h"
#include "platform/help/CHelpFile.h"
#include "setup/engine/Install.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CPageFolder.h"
#include "setup/ui/CPageInfo.h"
#include "setup/ui/CPageRead.h"
#include "setup/ui/CTimerTicker.h"
#include "setup/ui/CWizardSheet.h"
#include "setup/ui/ITicker.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/Fakes.h"
#include "tests/support/FileBytes.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {
using setup::CPageFolder;
using setup::CPageInfo;
using setup::CPageRead;

// Also notes the cursor the user sees while the check runs.
class CFakeProbe : public IDesktopHostProbe
{
public:
    // Records the override cursor shape at the moment of the check, or nothing if none is set. It
    // then succeeds when present is true, and otherwise returns what Fail makes of reason, so a
    // test can change either field between two checks.
    bool HasActiveDesktop(QString* error) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorWhileAsked = cursor ? std::optional(cursor->shape()) : std::nullopt;
        return present || Fail(error, reason);
    }
    // Tests set present and reason before the click that triggers the check; init restores both
    // and clears cursorWhileAsked.
    bool present = true;
    QString reason;
    std::optional<Qt::CursorShape> cursorWhileAsked;
};

// Ticks when the test says so.
class CFakeTicker : public setup::ITicker
{
public:
    // Keeps the interval and the callback instead of starting a timer, so ticks happen only when a
    // test calls Tick.
    void Start(int nIntervalMs, std::function<void()> tick) override
    {
        intervalMs = nIntervalMs;
        onTick = std::move(tick);
    }
    // Stopping drops the callback, so IsRunning turns false and later Tick calls do nothing;
    // slideShow relies on this when it ticks after leaving the page and sees no change.
    void Stop() override { onTick = nullptr; }
    bool IsRunning() const { return bool(onTick); }
    void Tick()
    {
        if (onTick)
            onTick();
    }

    int intervalMs = 0;
    std::function<void()> onTick;
};

// Loads a setup string with its CRLF pairs turned into LF, the form the page's text box gives back
// from toPlainText.
QString BoxText(int id)
{
    return LoadSetupString(id).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

class tst_SetupSheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captionsAndTexts();
    void installAndClose();
    void failureShowsTheMessage();
    void problemPage();
    void noDesktopTexts_data();
    void noDesktopTexts();
    void folderChoice_data();
    void folderChoice();
    void folderChooserOpensAtTheBoxsFolder_data();
    void folderChooserOpensAtTheBoxsFolder();
    void readmeChunks_data();
    void readmeChunks();
    void slideShow();
    void timerTickerTicks();
    void picturesFillTheirSlots();
    void whitePages();
    void helpOpensTopicOne();

private:
    // Checks that the named button is visible and enabled before clicking it, and names the button
    // in the failure message.
    void Click(const char* name);
    QPushButton* Button(const char* name) const
    {
        return m_sheet->findChild<QPushButton*>(QLatin1String(name));
    }
    int ActiveTemplate() const { return m_sheet->GetActivePage()->GetTemplate(); }
    // Text and Heading cast the active page's controls without checking, so they assume control
    // 1000 is a QPlainTextEdit and control 1004 a QLabel on whichever page is active.
    QString Text(int id) const
    {
        return static_cast<QPlainTextEdit*>(m_sheet->GetActivePage()->GetDlgItem(id))
            ->toPlainText();
    }
    QString Heading() const
    {
        return static_cast<QLabel*>(m_sheet->GetActivePage()->GetDlgItem(1004))->text();
    }
    // Page index 2 is the folder page, as the template order in captionsAndTexts shows.
    CPageFolder* FolderPage() const { return static_cast<CPageFolder*>(m_sheet->GetPage(2)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    CFakeHelpViewer m_help;
    CFakeMessageBox m_messages;
    CFakeFolderChooser m_chooser;
    CFakeProbe m_probe;
    CSzddExpander m_expander;
    CFakeDesktopShell m_shell;
    CFakeTicker m_ticker;
    // Declared after the fakes and the expander, so it is destroyed before them even when cleanup
    // does not run.
    std::unique_ptr<setup::CWizardSheet> m_sheet;
};

void tst_SetupSheet::init()
{
    // A new temporary folder per test means each test starts from an untouched distribution, since
    // some tests cut down or add files in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString dist = m_dir->filePath(QStringLiteral("dist"));
    QVERIFY(QDir().mkpath(dist));
    QVERIFY(MakeDistribution(dist));
    m_shell.programs = m_dir->filePath(QStringLiteral("applications"));
    QVERIFY(QDir().mkpath(m_shell.programs));
    // The fakes are members that outlive single tests, so their records and answers are cleared
    // here before a new sheet can use them.
    m_help.requests.clear();
    m_chooser.answers.clear();
    m_chooser.titles.clear();
    m_chooser.startFolders.clear();
    m_chooser.hiddenFolders.clear();
    m_probe.present = true;
    m_probe.reason.clear();
    m_probe.cursorWhileAsked.reset();
    m_sheet = std::make_unique<setup::CWizardSheet>(
        setup::CSetupServices{m_help, m_messages, m_chooser, m_probe, m_expander, m_shell, m_ticker,
                              dist + QLatin1Char('/'), QString()});
    m_sheet->show();
    m_sheet->activateWindow();
    // Waiting for activation lets keyboard events, such as the F1 in helpOpensTopicOne, reach the
    // sheet.
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void tst_SetupSheet::cleanup()
{
    m_sheet.reset();
    // Deleting the sheet can leave deleteLater requests queued; delivering them now lets the
    // top-level widget check see the windows actually gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // No page left the wait cursor up, and none left the ticker running.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!m_ticker.IsRunning());
}

void tst_SetupSheet::Click(const char* name)
{
    QPushButton* button = Button(name);
    QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
    button->click();
}

void tst_SetupSheet::captionsAndTexts()
{
    const QString name = QStringLiteral("Glimmerbox Installation");
    // Four pages carry their number out of 4 in the caption; the fifth, the problem page, carries
    // the bare name.
    const QStringList titles = {name + " (1 of 4)", name + " (2 of 4)", name + " (3 of 4)",
                                name + " (4 of 4)", name};
    const QList<int> templates = {IDD_SETUP_INFO, IDD_SETUP_READ, IDD_SETUP_FOLDER, IDD_SETUP_LAST,
                                  IDD_SETUP_ERROR};
    QCOMPARE(m_sheet->GetPageCount(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(m_sheet->GetPage(i)->GetTitle(), titles[i]);
        QCOMPARE(m_sheet->GetPage(i)->GetTemplate(), templates[i]);
    }
    QCOMPARE(m_sheet->windowTitle(), titles[0]);
    QCOMPARE(Text(1000), LoadSetupString(IDS_SETUP_INTRO));
    QVERIFY(!Button("back")->isEnabled());
    Click("next");
    // The readme page shows Readme.txt from the distribution, decoded as UTF-8.
    QCOMPARE(Text(1000), QString::fromUtf8(DistributionContents().value("Readme.txt")));
    Click("next");
    QCOMPARE(static_cast<QLineEdit*>(m_sheet->GetActivePage()->GetDlgItem(1002))->text(),
             DefaultInstallFolder());
    Click("next");
    QCOMPARE(m_sheet->windowTitle(), titles[3]);
    QCOMPARE(Heading(), LoadSetupString(IDS_SETUP_READY));
    QCOMPARE(Text(1000), LoadSetupString(IDS_SETUP_READY_TEXT));
    QVERIFY(Button("back")->isEnabled());
    QVERIFY(Button("finish")->isVisible() && !Button("next")->isVisible());
}

void tst_SetupSheet::installAndClose()
{
    const QString chosen = m_dir->filePath(QStringLiteral("my apps"));
    // The chooser returns the chosen folder as bytes, so the path is encoded with
    // QFile::encodeName.
    m_chooser.answers = {QFile::encodeName(chosen)};
    Click("next");
    Click("next");
    // Button 1003 on the folder page opens the chooser, which uses up its first answer.
    FolderPage()->findChild<QPushButton*>(QStringLiteral("1003"))->click();
    QCOMPARE(m_chooser.titles, QStringList{"Where do you want Glimmerbox installed?"});
    Click("next");
    Click("finish");
    // The first Finish installs and stays.
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(ActiveTemplate(), IDD_SETUP_LAST);
    QCOMPARE(Heading(), LoadSetupString(IDS_SETUP_SUCCESS));
    QCOMPARE(Text(1000), BoxText(IDS_SETUP_DONE_TEXT));
    const auto* picture =
        m_sheet->GetActivePage()->findChild<CScaledBitmap*>(QStringLiteral("1001"));
    QCOMPARE(picture->CurrentBitmap(), IDB_SUCCESS);
    // The installer adds a DeskReel folder below the chosen one.
    const QString installed = chosen + QStringLiteral("/DeskReel");
    QCOMPARE(ReadAll(installed + QStringLiteral("/DeskReel")),
             DistributionContents().value("DeskReel"));
    QVERIFY(QFileInfo::exists(installed + QStringLiteral("/Photos.dat")));
    QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
    QVERIFY(!Button("cancel")->isEnabled());
    QVERIFY(!Button("back")->isVisible());
    // The second closes.
    Click("finish");
    QVERIFY(!m_sheet->isVisible());
    // GetChoices reports the folder actually installed into, with DeskReel appended.
    QCOMPARE(m_sheet->GetChoices().folder, installed);
}

void tst_SetupSheet::failureShowsTheMessage()
{
    const QString broken = m_dir->filePath(QStringLiteral("dist/ReelUtil.dl_"));
    // Cutting the compressed file down to its first 30 bytes makes expansion fail during Finish.
    QVERIFY(WriteAll(broken, ReadAll(broken).left(30)));
    m_chooser.answers = {QFile::encodeName(m_dir->filePath(QStringLiteral("target")))};
    Click("next");
    Click("next");
    FolderPage()->findChild<QPushButton*>(QStringLiteral("1003"))->click();
    Click("next");
    Click("finish");
    QVERIFY(m_sheet->isVisible());
    QCOMPARE(Heading(), LoadSetupString(IDS_SETUP_PROBLEM));
    // The failure text is followed directly by the error message, with no separator between them.
    QCOMPARE(Text(1000), BoxText(IDS_SETUP_FAILED_TEXT) + "File is corrupt: " + broken);
    QCOMPARE(m_sheet->GetActivePage()
                 ->findChild<CScaledBitmap*>(QStringLiteral("1001"))
                 ->CurrentBitmap(),
             IDB_FAILURE);
    // The failed install leaves no help file in the target folder.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("target/DeskReel/DeskReel.hlp"))));
    QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
    Click("finish");
    QVERIFY(!m_sheet->isVisible());
}

void tst_SetupSheet::problemPage()
{
    m_probe.present = false;
    m_probe.reason = QStringLiteral("No graphical desktop session: DISPLAY is not set");
    // The desktop check runs on the second Next, when leaving the readme page, and its failure
    // turns the sheet to the problem page instead of the folder page.
    Click("next");
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SETUP_ERROR);
    // The check blocks the window; the wait cursor shows it, and goes after.
    QCOMPARE(m_probe.cursorWhileAsked, std::optional(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Glimmerbox Installation"));
    QCOMPARE(Heading(), LoadSetupString(IDS_NO_DESKTOP_HEADING));
    // The heading is one line; a longer text than the label would be cut off.
    const auto* heading = static_cast<QLabel*>(m_sheet->GetActivePage()->GetDlgItem(1004));
    QVERIFY(heading->fontMetrics().horizontalAdvance(heading->text()) <= heading->width());
    // The reason the check gave stands on its own line below the explanation.
    QCOMPARE(Text(1000),
             LoadSetupString(IDS_NO_DESKTOP_TEXT) +
                 QStringLiteral("\n\nNo graphical desktop session: DISPLAY is not set"));
    QVERIFY(Button("back")->isEnabled() && Button("next")->isEnabled());
    // Next on the problem page runs the check again and, since it still fails, stays there.
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SETUP_ERROR);
    Click("back");
    QCOMPARE(ActiveTemplate(), IDD_SETUP_READ);
    // A second check that fails otherwise shows its own reason, not the first.
    m_probe.reason = QStringLiteral("The web engine did not start within 20 s");
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SETUP_ERROR);
    QCOMPARE(Text(1000), LoadSetupString(IDS_NO_DESKTOP_TEXT) +
                             QStringLiteral("\n\nThe web engine did not start within 20 s"));
    Click("back");
    // With the probe passing, the same Next now reaches the folder page.
    m_probe.present = true;
    Click("next");
    QCOMPARE(ActiveTemplate(), IDD_SETUP_FOLDER);
}

void tst_SetupSheet::noDesktopTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("kept");
    // Each row lists fragments of the earlier wording that must still appear in the string.
    QTest::newRow("heading") << IDS_NO_DESKTOP_HEADING << QStringList{" Installed?"};
    QTest::newRow("explanation")
        << IDS_NO_DESKTOP_TEXT
        << QStringList{"The setup program did not detect ", " on your computer. You must have ",
                       " to operate Glimmerbox . Click 'Cancel' to stop the installation. "
                       "Glimmerbox will not work without ",
                       "  You can "};
}

// The problem page names what this system needs, and only that changed.
void tst_SetupSheet::noDesktopTexts()
{
    QFETCH(int, id);
    QFETCH(QStringList, kept);
    const QString text = LoadSetupString(id);
    // Each of these words must be gone from the string; a failure names the word found.
    for (const char* gone : {"Explorer", "Microsoft", "Active Desktop", "example.com"})
        QVERIFY2(!text.contains(QLatin1String(gone)), gone);
    QVERIFY(text.contains(QLatin1String("Qt WebEngine")));
    if (id == IDS_NO_DESKTOP_TEXT)
        QVERIFY(text.contains(QLatin1String("graphical desktop session (X11 or Wayland)")));
    for (const QString& words : kept)
        QVERIFY2(text.contains(words), qPrintable(words));
}

void tst_SetupSheet::folderChoice_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("expected");
    // The chosen folder always gets DeskReel appended, even when it is the root or is already
    // named DeskReel; an empty answer means the chooser was cancelled, so the default stays.
    QTest::newRow("root") << QByteArray("/") << "/DeskReel";
    QTest::newRow("folder") << QByteArray("/home/u/Apps") << "/home/u/Apps/DeskReel";
    QTest::newRow("a DeskReel folder") << QByteArray("/opt/DeskReel") << "/opt/DeskReel/DeskReel";
    QTest::newRow("cancelled") << QByteArray() << DefaultInstallFolder();
}

void tst_SetupSheet::folderChoice()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, expected);
    m_chooser.answers = {answer};
    Click("next");
    Click("next");
    FolderPage()->findChild<QPushButton*>(QStringLiteral("1003"))->click();
    // The box is read-only, so the folder can change only through the chooser.
    auto* box = FolderPage()->findChild<QLineEdit*>(QStringLiteral("1002"));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->text(), expected);
    // Back and forth keeps the choice.
    Click("back");
    Click("next");
    Click("next");
    Click("back");
    QCOMPARE(box->text(), expected);
    QCOMPARE(m_sheet->GetChoices().folder, expected);
}

void tst_SetupSheet::folderChooserOpensAtTheBoxsFolder_data()
{
    // Folders made in the test folder, the first answer of the chooser, and
    // where it is then asked to open, all relative to the test folder.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    // With apps/DeskReel made, the second chooser opens right at the box's folder; without it, at
    // apps; with answer apps/new and nothing made, the box holds apps/new/DeskReel, so the chooser
    // opens at the test folder itself.
    QTest::newRow("the box's folder exists") << QStringList{"apps/DeskReel"} << "apps"
                                             << "apps/DeskReel";
    QTest::newRow("the box's folder is missing") << QStringList{"apps"} << "apps"
                                                 << "apps";
    QTest::newRow("two levels are missing") << QStringList{} << "apps/new"
                                            << ".";
}

void tst_SetupSheet::folderChooserOpensAtTheBoxsFolder()
{
    QFETCH(QStringList, made);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    for (const QString& folder : made)
        QVERIFY(QDir(m_dir->path()).mkpath(folder));
    // The second answer is empty, so the second click cancels and leaves the first choice in the
    // box.
    m_chooser.answers = {QFile::encodeName(m_dir->filePath(answer)), QByteArray()};
    Click("next");
    Click("next");
    auto* change = FolderPage()->findChild<QPushButton*>(QStringLiteral("1003"));
    change->click();
    // The suggested folder is not made yet: the chooser opens at a parent of it.
    QCOMPARE(m_chooser.startFolders.size(), 1);
    const QString first = m_chooser.startFolders.first();
    QVERIFY2(QFileInfo(first).isDir(), qPrintable(first));
    // The default folder starts with the start folder, so the chooser opened at that folder or at
    // an ancestor of it.
    QVERIFY2(DefaultInstallFolder().startsWith(first), qPrintable(first));

    change->click();
    QCOMPARE(m_chooser.startFolders.size(), 2);
    // cleanPath turns the "." row into the test folder itself.
    QCOMPARE(m_chooser.startFolders.last(), QDir::cleanPath(m_dir->filePath(expected)));
    // The suggested folder lies below a hidden one.
    QCOMPARE(m_chooser.hiddenFolders,
             QList<IFolderChooser::HiddenFolders>(2, IFolderChooser::HiddenFolders::Shown));
}

void tst_SetupSheet::readmeChunks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("shown");
    // 200 letters, cycling a to z, fill two chunks of 79 bytes and part of a third.
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text.append(char('a' + i % 26));
    QTest::newRow("plain") << text << text;
    QByteArray zero = text;
    zero[10] = '\0';
    // A zero byte at index 10 hides bytes 10 to 78, the rest of the first chunk; reading resumes
    // at 79, the start of the second.
    QTest::newRow("zero drops the rest of its chunk") << zero << text.left(10) + text.mid(79);
    QByteArray last = text;
    last[79 + 78] = '\0';
    // The zero at 157 is the last byte of the second chunk (79 to 157), so only that byte is
    // dropped and the third chunk starts at 158.
    QTest::newRow("zero at a chunk's end") << last << text.left(79 + 78) + text.mid(158);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_SetupSheet::readmeChunks()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, shown);
    const QString path = m_dir->filePath(QStringLiteral("Readme.txt"));
    QVERIFY(WriteAll(path, content));
    QCOMPARE(CPageRead::ReadText(path), shown);
    // A missing file reads as empty rather than failing.
    QCOMPARE(CPageRead::ReadText(m_dir->filePath(QStringLiteral("missing.txt"))), QByteArray());
}

void tst_SetupSheet::slideShow()
{
    auto* side = m_sheet->GetPage(0)->findChild<CScaledBitmap*>(QStringLiteral("1001"));
    // SlideIndex is read through a static call and need not be zero, so each expectation is taken
    // relative to start, modulo the five slides.
    const int start = CPageInfo::SlideIndex();
    QVERIFY(m_ticker.IsRunning());
    QCOMPARE(m_ticker.intervalMs, 2000);
    m_ticker.Tick();
    QCOMPARE(CPageInfo::SlideIndex(), (start + 1) % 5);
    // Slide bitmaps are consecutive ids counted from IDB_INFO_SLIDE_FIRST, one per index.
    QCOMPARE(side->CurrentBitmap(), IDB_INFO_SLIDE_FIRST + (start + 1) % 5);
    // Away from the page the cycle rests, and goes on from there on return.
    Click("next");
    QVERIFY(!m_ticker.IsRunning());
    m_ticker.Tick();
    QCOMPARE(CPageInfo::SlideIndex(), (start + 1) % 5);
    Click("back");
    QVERIFY(m_ticker.IsRunning());
    m_ticker.Tick();
    QCOMPARE(CPageInfo::SlideIndex(), (start + 2) % 5);
    // After the fifth picture the first comes again.
    for (int tick = 0; tick < 5; ++tick)
        m_ticker.Tick();
    QCOMPARE(CPageInfo::SlideIndex(), (start + 2) % 5);
    QCOMPARE(side->CurrentBitmap(), IDB_INFO_SLIDE_FIRST + (start + 2) % 5);
}

void tst_SetupSheet::timerTickerTicks()
{
    // The running installer's ticker: ticks until stopped, and a new start
    // replaces what the old one called.
    setup::CTimerTicker ticker;
    int first = 0;
    int second = 0;
    // The real ticker calls back from the event loop, which QTRY_VERIFY spins while it waits.
    ticker.Start(5, [&first] { ++first; });
    QTRY_VERIFY(first >= 2);
    ticker.Start(5, [&second] { ++second; });
    // No event loop runs between the restart and this read, so first cannot have changed in
    // between; afterwards it must stay put while second counts.
    const int firstAtRestart = first;
    QTRY_VERIFY(second >= 2);
    QCOMPARE(first, firstAtRestart);
    ticker.Stop();
}

void tst_SetupSheet::picturesFillTheirSlots()
{
    // Visiting the problem page and going on to the last page means every page has been shown once
    // before its pictures are measured.
    m_probe.present = false;
    Click("next");
    Click("next"); // the problem page
    Click("back");
    m_probe.present = true;
    Click("next");
    Click("next");
    int pictures = 0;
    for (int i = 0; i < m_sheet->GetPageCount(); ++i) {
        for (const CScaledBitmap* picture : m_sheet->GetPage(i)->findChildren<CScaledBitmap*>()) {
            const QSize slot = picture->size();
            const QSize shown = picture->ScaledSize();
            QVERIFY2(!shown.isEmpty(), qPrintable(QString::number(picture->CurrentBitmap())));
            // Each picture is scaled to stay inside both sides of its slot while filling at least
            // one of them, as an aspect-preserving fit does.
            QVERIFY(shown.width() <= slot.width() && shown.height() <= slot.height());
            QVERIFY(shown.width() == slot.width() || shown.height() == slot.height());
            ++pictures;
        }
    }
    // Background and banner, side picture, folder picture, background and
    // picture of the last page, picture of the problem page.
    QCOMPARE(pictures, 7);
    // Each of these bitmap resource numbers must load to a non-null bitmap.
    for (int number : {101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113})
        QVERIFY2(!CBitmapResource(number).IsNull(), qPrintable(QString::number(number)));
}

void tst_SetupSheet::whitePages()
{
    m_probe.present = false;
    Click("next");
    Click("next");
    Click("back");
    m_probe.present = true;
    Click("next");
    Click("next");
    // Pages 0, 1 and 3 have a white window colour; the folder page at index 2 and the problem page
    // at index 4 do not.
    const QList<bool> white = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        const QColor colour = m_sheet->GetPage(i)->palette().color(QPalette::Window);
        QCOMPARE(colour == QColor(Qt::white), white[i]);
    }
}

void tst_SetupSheet::helpOpensTopicOne()
{
    Click("next");
    // The help button and F1 must each send one Context request for topic 1, so two requests in
    // all.
    Click("help");
    QTest::keyClick(m_sheet.get(), Qt::Key_F1);
    QCOMPARE(m_help.requests.size(), 2);
    for (const auto& request : m_help.requests)
        QCOMPARE(request, qMakePair(HelpCommand::Context, quint32(1)));
    QVERIFY(!Button("whatsThis")->isVisible());
    // The distribution's help file has that topic.
    CHelpFile help;
    // The help file named by GB_HELP_FILE must load and contain topic 1.
    QVERIFY(help.Load(QStringLiteral(GB_HELP_FILE)));
    QVERIFY(help.Find(1) != nullptr);
}

QTEST_MAIN(tst_SetupSheet)
#include "tst_SetupSheet.moc"

/*
 * Runs the wallpaper program's start-up and works its modal wizard from a timer that fires inside
 * the wizard's event loop. Each test then checks the start-up's result code, the lastrn.dat file
 * in the fixture folder, and the messages shown. init resets the fixture's services and removes
 * that file, so each test starts as a first run unless it writes the file itself.
 */
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ListedPhoto.h"
#include "tests/support/WizardFixture.h"
#include "wizard/app/CPhotoApp.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

// Runs the program's start-up while `drive` works the modal wizard.
class TestStartup : public QObject, public CWizardFixture
{
    Q_OBJECT
private slots:
    void init();
    void cancelOnFirstRunLeavesEmptySettings();
    void cancelKeepsEarlierSettings();
    void finishStoresSettings();
    void failedSaveAtFinishIsShown();

private:
    int Run(const std::function<void(CWizardSheet&)>& drive);
    QString LastRun() const { return m_dir.path() + QStringLiteral("/lastrn.dat"); }
};

void TestStartup::init()
{
    QVERIFY(ResetServices());
    QFile::remove(LastRun());
}

int TestStartup::Run(const std::function<void(CWizardSheet&)>& drive)
{
    bool driven = false;
    auto* timer = new QTimer(this);
    // Fires every 10 ms until the wizard is the active modal widget, then stops, so drive runs
    // just once.
    connect(timer, &QTimer::timeout, this, [&] {
        if (auto* sheet = qobject_cast<CWizardSheet*>(QApplication::activeModalWidget())) {
            timer->stop();
            driven = true;
            drive(*sheet);
            // A failed check inside `drive` must not leave the wizard waiting.
            if (sheet->isVisible())
                sheet->reject();
        }
    });
    timer->start(10);
    // InitInstance blocks while the wizard is open, and the timer fires within its event loop.
    const int result = CPhotoApp(Services()).InitInstance();
    delete timer;
    // QVERIFY only works in a function returning void, hence the lambda: a failure is recorded and
    // Run still returns the result.
    [&] { QVERIFY(driven); }();
    return result;
}

static void Click(CWizardSheet& sheet, const char* button)
{
    // Looked up by object name; the test fails without a click when the button is missing, hidden
    // or disabled.
    auto* b = sheet.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(b && b->isVisible() && b->isEnabled());
    b->click();
}

// Along the pages to the final one and Finish, which shows the outcome there.
static void FinishOnce(CWizardSheet& sheet)
{
    auto* finish = sheet.findChild<QPushButton*>(QStringLiteral("finish"));
    // At most ten Next clicks, so a wizard that never shows Finish fails at the index check
    // instead of looping.
    for (int step = 0; step < 10 && !finish->isVisible(); ++step)
        Click(sheet, "next");
    // Index 6 is the seventh page, the last one the "1 of 7" title counts.
    QCOMPARE(sheet.GetActiveIndex(), 6);
    Click(sheet, "finish");
}

void TestStartup::cancelOnFirstRunLeavesEmptySettings()
{
    const int result = Run([](CWizardSheet& sheet) {
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Glimmerbox Wallpaper Wizard (1 of 7)"));
        QVERIFY(!sheet.findChild<QPushButton*>(QStringLiteral("back"))->isEnabled());
        Click(sheet, "cancel");
    });
    QCOMPARE(result, IDCANCEL);
    // The file exists, empty, although the wizard was cancelled.
    QVERIFY(QFile::exists(LastRun()));
    QCOMPARE(QFile(LastRun()).size(), 0);
}

void TestStartup::cancelKeepsEarlierSettings()
{
    QFile file(LastRun());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a settings file");
    file.close();
    // Cancelling leaves a file already there unchanged, even one that is not a settings file.
    Run([](CWizardSheet& sheet) { Click(sheet, "cancel"); });
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a settings file"));
}

void TestStartup::finishStoresSettings()
{
    const QByteArray photo = MakeListedPhoto(m_dir.path());
    QVERIFY(!photo.isEmpty());
    const int result = Run([&photo](CWizardSheet& sheet) {
        CPhotoDoc& doc = sheet.GetPhotoDoc();
        doc.m_photos.Add(photo, 480, 640);
        // A colour none of the named ones is the custom entry's.
        doc.m_crCustomEntry = 0x123456;
        doc.SetFrameColor(0x123456);
        // Finish, and once more where the page first shows its outcome.
        FinishOnce(sheet);
        if (sheet.isVisible())
            Click(sheet, "finish");
    });
    QCOMPARE(result, ID_WIZFINISH);
    // Read back from disk: the custom colour and the one photo must both survive.
    CPhotoDoc stored(LastRun());
    QVERIFY(stored.Load());
    QCOMPARE(stored.GetFrameColor(), COLORREF(0x123456));
    QCOMPARE(stored.m_photos.GetCount(), 1);
    QCOMPARE(m_messages.shown, QStringList());
}

void TestStartup::failedSaveAtFinishIsShown()
{
    CPhotoDoc earlier(LastRun());
    earlier.SetFrameColor(0x654321);
    QVERIFY(earlier.Save());
    const QByteArray old = ReadAll(LastRun());
    const QByteArray photo = MakeListedPhoto(m_dir.path());
    QVERIFY(!photo.isEmpty());
    // The disk fills once the pages are written, before the wizard closes.
    std::optional<FileSizeLimit> full;
    const int result = Run([&](CWizardSheet& sheet) {
        sheet.GetPhotoDoc().m_photos.Add(photo, 480, 640);
        FinishOnce(sheet);
        // A zero-byte limit, set only after the pages are done, makes the save at the second
        // Finish fail.
        full.emplace(0);
        Click(sheet, "finish");
    });
    // Read before reset, which ends the limit; where the system refuses the limit, the test is
    // skipped after the result check.
    const bool limited = full && full->IsActive();
    full.reset();
    QCOMPARE(result, ID_WIZFINISH);
    if (!limited)
        QSKIP("this system does not let a process limit its file sizes");
    // The earlier file is kept byte for byte, and one message names it.
    QCOMPARE(ReadAll(LastRun()), old);
    QCOMPARE(m_messages.shown.size(), 1);
    const QString text = m_messages.shown[0];
    const QString start = QStringLiteral("Glimmerbox could not save the file %1 (").arg(LastRun());
    QVERIFY2(text.startsWith(start), qPrintable(text));
    // The reason stands in the brackets.
    QVERIFY2(text.indexOf(QStringLiteral(").  The file keeps")) > start.size(), qPrintable(text));
}

// QTEST_MAIN makes a full application, which the wizard's widgets need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

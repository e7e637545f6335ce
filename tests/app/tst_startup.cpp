#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedPhoto.h"
#include "wizard/app/CPhotoApp.h"
#include "wizard/app/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs the program's start-up while `drive` works the modal wizard.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cancelOnFirstRunLeavesEmptySettings();
    void cancelKeepsEarlierSettings();
    void finishStoresSettings();

private:
    int Run(const std::function<void(CWizardSheet&)>& drive);
    QString LastRun() const { return m_dir.path() + QStringLiteral("/lastrn.dat"); }

    QTemporaryDir m_dir;
};

void TestStartup::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(LastRun());
}

int TestStartup::Run(const std::function<void(CWizardSheet&)>& drive)
{
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeMessageBox messages;
    CFakeHelpViewer help;
    CFakeClock clock;
    CSettingsStore store(m_dir.path() + QLatin1Char('/'), machine, profile, messages);
    bool driven = false;
    auto* timer = new QTimer(this);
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
    CTestServices choice;
    const int result = CPhotoApp(choice.Make(store, messages, help, clock)).InitInstance();
    delete timer;
    [&] { QVERIFY(driven); }();
    return result;
}

static void Click(CWizardSheet& sheet, const char* button)
{
    auto* b = sheet.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(b && b->isVisible() && b->isEnabled());
    b->click();
}

void TestStartup::cancelOnFirstRunLeavesEmptySettings()
{
    const int result = Run([](CWizardSheet& sheet) {
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Glimmerbox Wallpaper Wizard (1 of 7)"));
        QVERIFY(!sheet.findChild<QPushButton*>(QStringLiteral("back"))->isEnabled());
        Click(sheet, "cancel");
    });
    QCOMPARE(result, IDCANCEL);
    QVERIFY(QFile::exists(LastRun()));
    QCOMPARE(QFile(LastRun()).size(), 0);
}

void TestStartup::cancelKeepsEarlierSettings()
{
    QFile file(LastRun());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a settings file");
    file.close();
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
        // Along the pages to the final one, then Finish (once more where the
        // page first shows its outcome).
        auto* finish = sheet.findChild<QPushButton*>(QStringLiteral("finish"));
        for (int step = 0; step < 10 && !finish->isVisible(); ++step)
            Click(sheet, "next");
        QCOMPARE(sheet.GetActiveIndex(), 6);
        for (int press = 0; press < 2 && sheet.isVisible(); ++press)
            Click(sheet, "finish");
    });
    QCOMPARE(result, ID_WIZFINISH);
    CPhotoDoc stored(LastRun());
    QVERIFY(stored.Load());
    QCOMPARE(stored.GetFrameColor(), COLORREF(0x123456));
    QCOMPARE(stored.m_photos.GetCount(), 1);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

#include "frame/CFinishThenClose.h"
#include "frame/CSheetPage.h"
#include "frame/CWaitCursor.h"
#include "frame/CWizardFrame.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <QWhatsThis>

#include <functional>
#include <memory>

namespace {
// A page whose moves are set by the test: what Back and Next return, whether
// it lets the user leave and whether Finish ends the wizard, or runs `job`
// first when the test gives one.
class CTestPage : public CSheetPage
{
public:
    CTestPage(IWizardFrame& frame, const QString& title, int nTemplate)
        : CSheetPage(frame, title, nTemplate), finishThenClose(frame)
    {}

    bool OnKillActive() override { return bLeave; }
    int OnWizardBack() override { return nBack; }
    int OnWizardNext() override { return nNext; }
    bool OnWizardFinish() override
    {
        ++finishes;
        if (job)
            return finishThenClose.OnWizardFinish(job);
        return finishes > nRefusedFinishes;
    }
    void OnDestroy() override { ++destroyed; }

    int nBack = 0;
    int nNext = 0;
    bool bLeave = true;
    int nRefusedFinishes = 0;
    int finishes = 0;
    int destroyed = 0;
    std::function<void()> job;
    CFinishThenClose finishThenClose;
};

// Three numbered pages and two off the path, as a program's sheet builds
// them; the last shares its template with the second.
class CTestSheet : public CWizardFrame
{
public:
    CTestSheet(IHelpViewer& help, IMessageBox& messages, quint32 topic = 0)
        : CWizardFrame(QStringLiteral("Test Wizard"), QSize(200, 100), help, messages),
          m_nTopic(topic)
    {
        m_nNumberedPages = 3;
        for (int step = 1; step <= 3; ++step) {
            AddPage(new CTestPage(*this, QStringLiteral("Test Wizard (%1 of 3)").arg(step),
                                  100 + step));
        }
        AddPage(new CTestPage(*this, QString(), 104));
        AddPage(new CTestPage(*this, QString(), 102));
        Start();
    }
    ~CTestSheet() override { DeletePages(); }

    CTestPage* Page(int index) const { return static_cast<CTestPage*>(GetPage(index)); }
    using CWizardFrame::EnableContextHelp;

protected:
    quint32 HelpTopic() const override { return m_nTopic ? m_nTopic : CWizardFrame::HelpTopic(); }

private:
    quint32 m_nTopic;
};
} // namespace

// The frame with a tiny page set of its own, apart from either program's pages.
class TestWizardFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void moves_data();
    void moves();
    void buttonStates_data();
    void buttonStates();
    void finishRefusedThenAccepted();
    void finishRunsTheJobThenCloses();
    void waitCursorStacks();
    void helpTopicAndContextHelp();

private:
    QPushButton* Button(const char* name) const
    {
        return m_sheet->findChild<QPushButton*>(QLatin1String(name));
    }

    CFakeHelpViewer m_help;
    CFakeMessageBox m_messages;
    std::unique_ptr<CTestSheet> m_sheet;
};

void TestWizardFrame::init()
{
    m_help = CFakeHelpViewer();
    m_messages = CFakeMessageBox();
    m_sheet = std::make_unique<CTestSheet>(m_help, m_messages);
    m_sheet->show();
    m_sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
}

void TestWizardFrame::cleanup()
{
    m_sheet.reset();
    QVERIFY(QApplication::topLevelWidgets().size() <= 1); // only the What's This bubble may stay
}

void TestWizardFrame::moves_data()
{
    QTest::addColumn<int>("next");   // what the first page's Next returns
    QTest::addColumn<bool>("leave"); // whether the first page lets the user go
    QTest::addColumn<int>("expected");
    QTest::newRow("page order") << 0 << true << 1;
    QTest::newRow("jump by template") << 103 << true << 2;
    QTest::newRow("jump to the first page with the template") << 102 << true << 1;
    QTest::newRow("stay") << -1 << true << 0;
    QTest::newRow("refused leave") << 103 << false << 0;
}

void TestWizardFrame::moves()
{
    QFETCH(int, next);
    QFETCH(bool, leave);
    QFETCH(int, expected);
    m_sheet->Page(0)->nNext = next;
    m_sheet->Page(0)->bLeave = leave;
    Button("next")->click();
    QCOMPARE(m_sheet->GetActiveIndex(), expected);
}

void TestWizardFrame::buttonStates_data()
{
    QTest::addColumn<int>("jump"); // where the first page's Next leads; none stays there
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<QString>("title");
    QTest::newRow("first") << -1 << 0 << false << true << false << "Test Wizard (1 of 3)";
    QTest::newRow("numbered") << 0 << 1 << true << true << false << "Test Wizard (2 of 3)";
    QTest::newRow("last numbered") << 103 << 2 << true << false << true << "Test Wizard (3 of 3)";
    // An empty caption shows the frame's own.
    QTest::newRow("off the path") << 104 << 3 << true << true << false << "Test Wizard";
}

void TestWizardFrame::buttonStates()
{
    QFETCH(int, jump);
    QFETCH(int, index);
    QFETCH(bool, back);
    QFETCH(bool, next);
    QFETCH(bool, finish);
    QFETCH(QString, title);
    if (jump != -1) {
        m_sheet->Page(0)->nNext = jump;
        Button("next")->click();
    }
    QCOMPARE(m_sheet->GetActiveIndex(), index);
    QCOMPARE(m_sheet->GetActivePage()->GetPosition(), index + 1);
    QCOMPARE(Button("back")->isEnabled(), back);
    QCOMPARE(Button("next")->isVisible() && Button("next")->isEnabled(), next);
    QCOMPARE(Button("finish")->isVisible() && Button("finish")->isEnabled(), finish);
    QVERIFY((finish ? Button("finish") : Button("next"))->isDefault());
    QCOMPARE(m_sheet->windowTitle(), title);
}

void TestWizardFrame::finishRefusedThenAccepted()
{
    Button("next")->click();
    Button("next")->click();
    CTestPage* last = m_sheet->Page(2);
    last->nRefusedFinishes = 1;
    int result = 0;
    QTimer::singleShot(0, this, [&] {
        Button("finish")->click(); // refused: the page shows how it went
        m_sheet->SetFinishText(QStringLiteral("Close"));
        m_sheet->CancelToClose();
        QTest::keyClick(m_sheet.get(), Qt::Key_Escape); // Cancel is gone
        QVERIFY(m_sheet->isVisible());
        m_sheet->close(); // the close box now finishes
    });
    result = m_sheet->DoModal();
    QCOMPARE(result, ID_WIZFINISH);
    QCOMPARE(last->finishes, 2);
    QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
    // The visited pages store what they keep; the unvisited one never had a window.
    QCOMPARE(m_sheet->Page(0)->destroyed, 1);
    QCOMPARE(last->destroyed, 1);
    QCOMPARE(m_sheet->Page(3)->destroyed, 0);
    QVERIFY(!m_sheet->Page(3)->IsCreated());
    QVERIFY(!m_sheet->Page(4)->IsCreated());
}

void TestWizardFrame::finishRunsTheJobThenCloses()
{
    Button("next")->click();
    Button("next")->click();
    CTestPage* last = m_sheet->Page(2);
    int jobs = 0;
    QString finishTextDuringJob;
    last->job = [&] {
        ++jobs;
        finishTextDuringJob = Button("finish")->text();
    };
    QSignalSpy finished(m_sheet.get(), &QDialog::finished);
    int result = 0;
    QTimer::singleShot(0, this, [&] {
        Button("finish")->click();
        QCOMPARE(jobs, 1);
        QVERIFY(last->finishThenClose.IsDone());
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(finished.size(), 0);
        // The page shows the outcome under the old button; Close comes after.
        QCOMPARE(finishTextDuringJob, QStringLiteral("&Finish"));
        QCOMPARE(Button("finish")->text(), QStringLiteral("Close"));
        QVERIFY(Button("finish")->isVisible() && Button("finish")->isEnabled());
        QVERIFY(!Button("back")->isVisible() && !Button("next")->isVisible());
        QVERIFY(!Button("cancel")->isEnabled());
        QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
        QVERIFY(m_sheet->isVisible());
        Button("finish")->click();
    });
    result = m_sheet->DoModal();
    QCOMPARE(result, ID_WIZFINISH);
    QCOMPARE(jobs, 1);
    QCOMPARE(last->finishes, 2);
    QCOMPARE(finished.size(), 1);
}

void TestWizardFrame::waitCursorStacks()
{
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    {
        const CWaitCursor outer;
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const CWaitCursor inner;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner one gone, the outer work still shows.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestWizardFrame::helpTopicAndContextHelp()
{
    // The page's topic by default; a sheet may ask for one topic throughout.
    QTest::keyClick(m_sheet.get(), Qt::Key_F1);
    m_sheet = std::make_unique<CTestSheet>(m_help, m_messages, 1);
    m_sheet->EnableContextHelp(false);
    m_sheet->show();
    m_sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    Button("next")->click();
    Button("help")->click();
    QCOMPARE(m_help.requests,
             (QList<QPair<HelpCommand, quint32>>{{HelpCommand::Context, kHelpPageTopicBase + 101},
                                                 {HelpCommand::Context, 1}}));

    // Without "?" mode, Shift+F1 does nothing and there is no "?" button.
    QVERIFY(!Button("whatsThis")->isVisible());
    QTest::keyClick(m_sheet.get(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(!QWhatsThis::inWhatsThisMode());
}

QTEST_MAIN(TestWizardFrame)
#include "tst_wizardframe.moc"

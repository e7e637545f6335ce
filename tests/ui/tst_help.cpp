/*
 * Checks the help system end to end: the shipped help file must hold a titled topic with non-empty
 * text for every page, control and menu context the wizard and its folder dialogs can ask for, and
 * its contents file and keyword index must lead to those topics. Parser tests give CHelpFile and
 * CHelpContents damaged or very large input and expect either a refusal with an error text or work
 * that grows linearly, counted with callgrind. Window tests drive CHtmlHelpViewer and its
 * CHelpWindow through contents, index, links, popups, Escape, a modal dialog and F1 on each wizard
 * page. init gives each test a fresh temporary directory for the files it writes, and cleanup
 * requires every help window to be gone when a test ends.
 */
#include "platform/help/CHelpContents.h"
#include "platform/help/CHelpFile.h"
#include "platform/help/CHelpWindow.h"
#include "platform/help/CHtmlHelpViewer.h"
#include "platform/help/HelpRequest.h"
#include "tests/support/CTestServices.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedPhoto.h"
#include "wizard/folders/CFindFoldersDlg.h"
#include "wizard/folders/CFolderManagerDlg.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/ui/CWizardPage.h"
#include "wizard/ui/CWizardSheet.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>
#include <QWhatsThis>

#include <memory>

namespace {
QString ProgramFolder()
{
    // qEnvironmentVariable returns an empty string when the variable is unset, so the shipped
    // files are then looked for at the file-system root.
    return qEnvironmentVariable("GB_PROGRAM_DIR") + QLatin1Char('/');
}

QString ShippedHelp()
{
    return ProgramFolder() + QStringLiteral("DeskReel.hlp");
}

// Help files made to be slow for a parser that is not linear.
enum class CraftedShape
{
    Keywords,    // `n` keywords in one topic, each given twice
    Topics,      // `n` topics with one title and keyword
    UnclosedTags // `n` runs of tags never closed: a refused file
};

// Builds the text in memory. For example, Keywords with n = 3 gives one section t1 whose
// data-index reads "word0; word1; word2; " twice, Topics with n = 3 gives sections t1, t2 and t3
// all titled Same with keyword same, and UnclosedTags gives three open runs that nothing closes.
QByteArray CraftedHelpFile(CraftedShape shape, int n)
{
    QByteArray file;
    switch (shape) {
    case CraftedShape::Keywords: {
        QByteArray words;
        for (int k = 0; k < n; ++k)
            words += "word" + QByteArray::number(k) + "; ";
        // The list goes in twice so that every keyword has a duplicate the parser must notice. A
        // parser that compares each keyword with all those before it pays quadratically for this.
        file = "<section id=\"t1\" data-index=\"" + words + words + "\"><h2>One</h2></section>";
        break;
    }
    case CraftedShape::Topics:
        // Numbering from 1 makes the last section t<n>, which craftedFilesStayLinear looks up by
        // that number.
        for (int t = 1; t <= n; ++t)
            file += "<section id=\"t" + QByteArray::number(t) +
                    "\" data-index=\"same\"><h2>Same</h2><p>x</p></section>\n";
        break;
    case CraftedShape::UnclosedTags:
        for (int t = 1; t <= n; ++t)
            file += "<title><style <section id=\"t" + QByteArray::number(t) + "\" ";
        break;
    }
    return file;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only if the file opens and every byte is written, so a short write counts as a
    // failure. The file is closed when it goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The numbers of the controls of a window, as What's This finds them.
QList<int> NumberedControls(const QWidget& window)
{
    QList<int> numbers;
    // findChildren searches the whole tree of descendants, so controls nested inside frames or
    // panels are counted too.
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        bool ok = false;
        // Names that are not integers, and numbers of zero or below, are skipped.
        const int number = child->objectName().toInt(&ok);
        if (ok && number > 0)
            numbers.append(number);
    }
    return numbers;
}

// The controls of every window as the window templates give them, also for
// windows whose controls are not all built yet.
const QMap<int, QList<int>>& TemplateControls()
{
    // A function-local static, built on the first call and shared by later calls. Each key is a
    // window template, and its list holds the controls whose topics must exist even when the built
    // window lacks them.
    static const QMap<int, QList<int>> controls = {
        {IDD_INTRO, {IDC_HEADER, IDC_DESCRIPTION, IDC_HEADING, IDC_BANNER, IDC_LINE}},
        {IDD_OPTION, {IDC_HEADER, IDC_HEADING, IDC_BK_WALLPAPER, IDC_BK_PATTERN, IDC_BK_SOLID}},
        {IDD_SOLID, {IDC_HEADER, IDC_HEADING, IDC_COLOR_LIST, IDC_SWATCH, IDC_CUSTOM}},
        {IDD_FRAME_COLOR, {IDC_HEADER, IDC_HEADING, IDC_COLOR_LIST, IDC_SWATCH, IDC_CUSTOM}},
        {IDD_BACKGROUND, {IDC_HEADER, IDC_HEADING, IDC_TREE, IDC_ADD, IDC_PREVIEW}},
        {IDD_SELECT, {IDC_HEADER, IDC_HEADING, IDC_TREE, IDC_ADD, IDC_SELECTED, IDC_PREVIEW}},
        {IDD_RESELECT, {IDC_HEADER, IDC_DESCRIPTION, IDC_HEADING}},
        {IDD_POSITION, {IDC_HEADER, IDC_DESCRIPTION, IDC_HEADING, IDC_CHANGE, IDC_SWATCH}},
        {IDD_FRAME_PLACEMENT, {1, 2, IDC_FRAME_TEXT}},
        {IDD_SCHEDULE,
         {IDC_HEADER, IDC_HEADING, IDC_SCHED_EACH_START, IDC_SCHED_FIRST_DAILY, IDC_SCHED_INTERVAL,
          IDC_INTERVAL, IDC_INTERVAL_SPIN, IDC_UNIT, IDC_EFFECTS}},
        {IDD_FOLDER_MANAGER,
         {1, 2, IDC_NEW, IDC_FIND, IDC_HIDE, IDC_TREE, IDC_FOLDER_COUNT, IDC_RENAME}},
        {IDD_FIND_FOLDERS, {IDC_HEADING, IDC_CURRENT_FOLDER, IDC_FOUND, IDC_START, 2}},
    };
    return controls;
}

// The help context the installer's Help button asks for. It joins the required topics as it is,
// with neither topic base added.
constexpr quint32 kInstallerContext = 1;
} // namespace

// The help file and its viewer: every topic the programs ask for is in the
// shipped file, a missing or damaged file is reported, and the window shows
// contents, index and topics.
class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyTopicIsInTheHelpFile_data();
    void everyTopicIsInTheHelpFile();
    void shippedContentsAndIndex();
    void damagedHelpFile_data();
    void damagedHelpFile();
    void unknownTopic();
    void craftedFilesStayLinear_data();
    void craftedFilesStayLinear();
    void parsingWorkGrowsLinearly_data();
    void parsingWorkGrowsLinearly();
    void contentsFile_data();
    void contentsFile();
    void windowShowsTopicsContentsAndIndex();
    void contentsFallBackToTopics();
    void contentsEntriesAreWhole();
    void windowFitsTheWorkArea_data();
    void windowFitsTheWorkArea();
    void linksBetweenTopics();
    void popupTopic();
    void helpWindowUsableBesideModalWindow();
    void pagesOpenTheirOwnTopic_data();
    void pagesOpenTheirOwnTopic();

private:
    // Recreated in init before every test, so each test writes its help, contents and callgrind
    // files into an empty directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHelp::init()
{
    // Assigning a new directory destroys the previous one, and QTemporaryDir removes its files
    // when it is destroyed.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs after each test. The QVERIFY2 message names the class of any top-level widget left behind,
// such as a help window that its viewer did not close.
void TestHelp::cleanup()
{
    // The web views of the folder pages leave their render widgets to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each viewer takes its window with it; only a What's This bubble may stay.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(widget->inherits("QWhatsThat"), widget->metaObject()->className());
}

void TestHelp::everyTopicIsInTheHelpFile_data()
{
    // One row per required topic number. The rows come from walking the built windows and adding
    // the template lists.
    QTest::addColumn<quint32>("topic");

    QMap<quint32, QString> topics; // topic -> where it was first found
    // Only the first origin of a topic is kept, so a control number shared by several windows
    // gives one row named after the window walked first.
    auto add = [&](quint32 topic, const QString& origin) {
        if (!topics.contains(topic))
            topics.insert(topic, origin);
    };
    // A page topic is the window's template number plus kHelpPageTopicBase, and a control topic is
    // the control's number plus kHelpControlTopicBase.
    auto page = [&](int dialog, const QString& origin) {
        add(kHelpPageTopicBase + quint32(dialog), origin);
    };
    auto control = [&](int number, const QString& origin) {
        add(kHelpControlTopicBase + quint32(number), origin);
    };

    // The real wizard: every page and each numbered control on it.
    QTemporaryDir dir;
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeMessageBox messages;
    CFakeHelpViewer help;
    CFakeClock clock;
    // The settings store is rooted in this test's temporary directory, with fake machine and user
    // stores behind it.
    CSettingsStore store(dir.path() + QLatin1Char('/'), machine, profile);
    // Counts controls walked, not distinct topics, so a control that appears on several pages adds
    // to it each time.
    int walked = 0;
    {
        // The sheet and its pages are destroyed at the end of this block, before the folder
        // dialogs are built.
        CTestServices choice;
        CWizardSheet sheet(choice.Make(store, messages, help, clock));
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CWizardPage* wizardPage = sheet.GetPage(i);
            // Each page is created here so that its controls exist before NumberedControls walks
            // them.
            wizardPage->Create();
            const QString origin = QStringLiteral("page %1").arg(wizardPage->GetTemplate());
            page(wizardPage->GetTemplate(), origin);
            for (int number : NumberedControls(*wizardPage)) {
                control(number, origin);
                ++walked;
            }
        }
    }
    // The folder manager and the folder search as they are built.
    CFakeFolderChooser chooser;
    CFakeFileSystemRoots roots;
    {
        CFolderManagerDlg manager(chooser, roots, help, messages);
        page(IDD_FOLDER_MANAGER, QStringLiteral("folder manager"));
        for (int number : NumberedControls(manager)) {
            control(number, QStringLiteral("folder manager"));
            ++walked;
        }
        // The search dialog is built only so its controls can be walked. It is never shown.
        CFindFoldersDlg search(roots, "*.jpg", 0, 0);
        page(IDD_FIND_FOLDERS, QStringLiteral("folder search"));
        for (int number : NumberedControls(search)) {
            control(number, QStringLiteral("folder search"));
            ++walked;
        }
    }
    // Walking found the controls of the windows that exist, at least the
    // panel pages' own.
    QVERIFY(walked > 0);
    // Both controls are on the intro page. Finding them before the template lists are added shows
    // the walk reached a built page's own controls.
    QVERIFY(topics.contains(kHelpControlTopicBase + IDC_LINE));
    QVERIFY(topics.contains(kHelpControlTopicBase + IDC_BANNER));

    // The templates' controls, for windows whose controls come later.
    for (auto it = TemplateControls().cbegin(); it != TemplateControls().cend(); ++it) {
        const QString origin = QStringLiteral("template %1").arg(it.key());
        page(it.key(), origin);
        for (int number : it.value())
            control(number, origin);
    }
    // The menu command is added as it is, with no topic base.
    add(ID_HELP_PIN_CORNER, QStringLiteral("frame window's Help menu"));
    add(kInstallerContext, QStringLiteral("installer's Help button"));

    // QMap iterates in ascending key order, so the rows come out sorted by topic number.
    for (auto it = topics.cbegin(); it != topics.cend(); ++it) {
        const quint32 topic = it.key();
        // The page range is tested first. A topic at or above kHelpPageTopicBase is named as a
        // window, one below it but at or above kHelpControlTopicBase as a control, and anything
        // lower by its raw number.
        const QString name = topic >= kHelpPageTopicBase
                                 ? QStringLiteral("window %1").arg(topic - kHelpPageTopicBase)
                             : topic >= kHelpControlTopicBase
                                 ? QStringLiteral("control %1").arg(topic - kHelpControlTopicBase)
                                 : QStringLiteral("topic %1").arg(topic);
        QTest::newRow(qPrintable(name + QStringLiteral(", ") + it.value())) << topic;
    }
}

void TestHelp::everyTopicIsInTheHelpFile()
{
    QFETCH(quint32, topic);
    CHelpFile file;
    QString error;
    // The shipped file is loaded again for every row, so a load failure shows in each row with the
    // parser's error text.
    QVERIFY2(file.Load(ShippedHelp(), &error), qPrintable(error));
    const CHelpTopic* found = file.Find(topic);
    QVERIFY2(found, qPrintable(QStringLiteral("no topic %1").arg(topic)));
    QVERIFY(!found->strTitle.isEmpty());
    // A body that holds only markup and no text fails here even though its title is set.
    QVERIFY(!CHelpFile::PlainText(found->strBody).isEmpty());

    // The viewer shows it the way the programs ask for it.
    CHtmlHelpViewer viewer(ShippedHelp());
    // Popup topics are asked for as a popup, the way What's This does. Only Context opens the
    // window, so only Context can be checked against CurrentTopic.
    const HelpCommand command =
        CHelpFile::IsPopupTopic(topic) ? HelpCommand::ContextPopup : HelpCommand::Context;
    QVERIFY(viewer.ShowHelp(command, topic));
    if (command == HelpCommand::Context)
        QCOMPARE(viewer.Window()->CurrentTopic(), topic);
}

void TestHelp::shippedContentsAndIndex()
{
    CHelpFile file;
    QString error;
    QVERIFY2(file.Load(ShippedHelp(), &error), qPrintable(error));
    CHelpContents contents;
    // The contents file lies beside the help file and has the same base name with a .cnt
    // extension.
    QVERIFY2(contents.Load(ProgramFolder() + QStringLiteral("DeskReel.cnt"), &error),
             qPrintable(error));
    QCOMPARE(contents.Title(), QStringLiteral("Glimmerbox Help"));

    // Every entry opens a topic, and every topic that is not a popup can be
    // reached from the contents.
    QSet<quint32> listed;
    for (const CHelpContentsEntry& entry : contents.Entries()) {
        // A heading carries topic 0 (contentsFile shows a heading read as "=0"), so headings are
        // neither looked up nor counted as listed.
        if (entry.nTopic == 0)
            continue;
        QVERIFY2(file.Find(entry.nTopic), qPrintable(entry.strText));
        listed.insert(entry.nTopic);
    }
    // This is the reverse check: every topic that is not a popup needs at least one contents
    // entry.
    for (const CHelpTopic& topic : file.Topics()) {
        if (!CHelpFile::IsPopupTopic(topic.nTopic))
            QVERIFY2(listed.contains(topic.nTopic), qPrintable(topic.strTitle));
    }

    // The index leads to the topics a new user looks for.
    const QList<CHelpIndexEntry> index = file.BuildIndex();
    // Returns the topic of the first keyword that matches without regard to case, or 0 when none
    // matches.
    auto lookUp = [&index](const QString& keyword) {
        for (const CHelpIndexEntry& entry : index) {
            if (entry.strKeyword.compare(keyword, Qt::CaseInsensitive) == 0)
                return entry.nTopic;
        }
        return 0u;
    };
    QCOMPARE(lookUp(QStringLiteral("pin corner")), quint32(ID_HELP_PIN_CORNER));
    QCOMPARE(lookUp(QStringLiteral("View As Web Page")), 0x30002u);
    QCOMPARE(lookUp(QStringLiteral("DeskReel.conf")), 0x30003u);
    QCOMPARE(lookUp(QStringLiteral("schedule")), kHelpPageTopicBase + IDD_SCHEDULE);
    // The index must be sorted case-insensitively. Checking each adjacent pair proves this for the
    // whole list.
    for (int i = 1; i < index.size(); ++i)
        QVERIFY(index[i - 1].strKeyword.compare(index[i].strKeyword, Qt::CaseInsensitive) <= 0);
    // Single controls stay out of the index unless they ask to be in it.
    for (const CHelpIndexEntry& entry : index)
        QVERIFY2(!CHelpFile::IsPopupTopic(entry.nTopic), qPrintable(entry.strKeyword));

    // What the settings topic tells a user matches where the program looks.
    const QString settings = CHelpFile::PlainText(file.Find(0x30003)->strBody);
    // Each path, section and key the program uses must appear in the settings topic's plain text.
    // The QVERIFY2 message names the one that is missing.
    for (const char* text : {"~/.config/Quorval Software/DeskReel.conf", "[Files]", "LastRun",
                             "WebPage", "/etc/xdg/Quorval Software/DeskReel.conf"})
        QVERIFY2(settings.contains(QLatin1String(text)), text);

    // The order of the slide show, as the photo page builds it (checked in
    // tst_folderpages' chosenPhotosOrder).
    const QString photos =
        CHelpFile::PlainText(file.Find(kHelpPageTopicBase + IDD_SELECT)->strBody).simplified();
    // The wording that described a different order must be gone, and the two phrases that give the
    // actual order must be present.
    QVERIFY(!photos.contains(QLatin1String("in the order you choose them")));
    QVERIFY(photos.contains(QLatin1String("the photo you chose last is shown first")));
    QVERIFY(photos.contains(QLatin1String("already in your slide show come before them")));
}

void TestHelp::damagedHelpFile_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    const QByteArray good = "<section id=\"t5\"><h2>Five</h2><p>five</p></section>";
    // An empty array means nothing is written, so the viewer finds no file at all.
    QTest::newRow("missing file") << QByteArray();
    // A single space is not empty, so a file is written, but it holds no help.
    QTest::newRow("empty file") << QByteArray(" ");
    // A lone byte that does not form UTF-8 sits inside the title.
    QTest::newRow("not UTF-8") << QByteArray("<section id=\"t5\"><h2>F\xe9te</h2></section>");
    QTest::newRow("no sections") << QByteArray("<html><body><p>help</p></body></html>");
    QTest::newRow("section not closed") << good + "<section id=\"t6\"><h2>Six</h2>";
    QTest::newRow("section nested")
        << QByteArray("<section id=\"t5\"><h2>Five</h2><section id=\"t6\"><h2>Six</h2>"
                      "</section></section>");
    QTest::newRow("closed but never opened") << good + "</section>";
    QTest::newRow("topic given twice") << good + good;
    QTest::newRow("id not a topic number")
        << QByteArray("<section id=\"five\"><h2>Five</h2></section>");
    // 4294967296 is 2^32, one more than the largest quint32, so the number must not wrap to 0.
    QTest::newRow("topic number too large")
        << QByteArray("<section id=\"t4294967296\"><h2>Big</h2></section>");
    QTest::newRow("topic without a title")
        << QByteArray("<section id=\"t5\"><p>five</p></section>");
    // Dropping the last five characters cuts the closing tag "</section>" down to "</sec".
    QTest::newRow("cut off half-way") << good.left(good.size() - 5);
}

void TestHelp::damagedHelpFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath(QStringLiteral("DeskReel.hlp"));
    // Rows with bytes overwrite the same path in this test's fresh directory.
    if (!bytes.isEmpty())
        QVERIFY(WriteFile(path, bytes));

    CHelpFile file;
    QString error;
    // Load must fail and also fill in a non-empty error text.
    QVERIFY(!file.Load(path, &error));
    QVERIFY(!error.isEmpty());

    CHtmlHelpViewer viewer(path);
    CFakeMessageBox messages;
    // Each of the four commands goes through RequestHelp, so each failure must show the same
    // message once, four in all.
    for (HelpCommand command : {HelpCommand::Context, HelpCommand::ContextPopup,
                                HelpCommand::Contents, HelpCommand::Index})
        QVERIFY(!RequestHelp(viewer, messages, command, 5));
    QCOMPARE(messages.shown, QStringList(4, QStringLiteral("Failed to launch help.")));
    // No window may be left open after the failed requests.
    QVERIFY(!viewer.Window());
}

void TestHelp::craftedFilesStayLinear_data()
{
    // Shapes that took a minute (keywords) and seconds (topics) when each
    // keyword was looked for in the list so far, each index entry's topic
    // searched for among all topics, and each unclosed tag scanned to the end.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("topics");   // -1: the file is refused
    QTest::addColumn<int>("keywords"); // of the first topic
    QTest::addColumn<int>("indexSize");

    // 150,000 distinct words are each given twice, so keyword duplicates must be dropped. The
    // index is expected to hold one entry more than the keywords.
    QTest::newRow("150,000 keywords in one topic, each given twice")
        << CraftedHelpFile(CraftedShape::Keywords, 150000) << 1 << 150000 << 150001;
    QTest::newRow("60,000 topics of one title and keyword")
        << CraftedHelpFile(CraftedShape::Topics, 60000) << 60000 << 1 << 60000;
    QTest::newRow("60,000 unclosed tags")
        << CraftedHelpFile(CraftedShape::UnclosedTags, 60000) << -1 << 0 << 0;
}

void TestHelp::craftedFilesStayLinear()
{
    QFETCH(QByteArray, file);
    QFETCH(int, topics);
    QFETCH(int, keywords);
    QFETCH(int, indexSize);

    CHelpFile help;
    QString error;
    // Parse must succeed exactly when the row expects topics, and refuse the unclosed-tags file.
    QCOMPARE(help.Parse(file, &error), topics >= 0);
    if (topics < 0)
        return;
    QCOMPARE(help.Topics().size(), topics);
    // The first topic's keyword list, in the order the file gives it.
    const QStringList& first = help.Topics().first().keywords;
    QCOMPARE(first.size(), keywords);
    // For 150,000 keywords the last must be "word149999", so duplicates are dropped and the first
    // order is kept. A single keyword must be "same".
    QCOMPARE(first.last(),
             keywords == 1 ? QStringLiteral("same") : "word" + QString::number(keywords - 1));
    // Finds the last topic by number: t60000 for the topics shape and t1 for the keywords shape.
    QCOMPARE(help.Find(quint32(topics))->nTopic, quint32(topics));
    const QList<CHelpIndexEntry> index = help.BuildIndex();
    QCOMPARE(index.size(), indexSize);
    // Only the topics shape has many topics. Its last index entry must read "Same (Same)".
    if (topics > 1)
        QCOMPARE(index.last().strKeyword, QStringLiteral("Same (Same)"));
}

void TestHelp::parsingWorkGrowsLinearly_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("size"); // the smaller of the two; the other is four times it
    // The keywords shape runs at 3000 and 12000 keywords, and the other two shapes at 1500 and
    // 6000.
    QTest::newRow("keywords in one topic, each given twice") << int(CraftedShape::Keywords) << 3000;
    QTest::newRow("topics of one title and keyword") << int(CraftedShape::Topics) << 1500;
    QTest::newRow("unclosed tags") << int(CraftedShape::UnclosedTags) << 1500;
}

void TestHelp::parsingWorkGrowsLinearly()
{
    // The parser's instructions, counted by callgrind (not timed): four times
    // the file must cost about four times the work. A parser that compares
    // each keyword or topic with all before it, or scans on to the end for
    // each tag, costs sixteen times.
    QFETCH(int, shape);
    QFETCH(int, size);
    // Skips rather than fails when callgrind cannot run.
    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
        QSKIP("valgrind is not installed (Debian package valgrind)");

    // Index 0 holds the count for the base size, and index 1 the count for four times that size.
    qint64 instructions[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString file = m_dir->filePath(QStringLiteral("crafted%1.hlp").arg(i));
        const QString counts = m_dir->filePath(QStringLiteral("callgrind%1.out").arg(i));
        // The file is written for the probe program to read, so its reading is kept out of the
        // timed work.
        QVERIFY(WriteFile(file, CraftedHelpFile(CraftedShape(shape), size * (i == 0 ? 1 : 4))));
        QProcess valgrind;
        // toggle-collect makes callgrind count only inside functions whose names match
        // CHelpFile::Parse*, leaving out process start-up and file reading.
        valgrind.start(QStringLiteral("valgrind"),
                       {QStringLiteral("--tool=callgrind"),
                        QStringLiteral("--callgrind-out-file=") + counts,
                        QStringLiteral("--toggle-collect=CHelpFile::Parse*"),
                        QStringLiteral(GB_HELP_PROBE), file});
        // Allows up to 300,000 ms, five minutes, for each run under callgrind.
        QVERIFY(valgrind.waitForFinished(300000));
        QCOMPARE(valgrind.exitStatus(), QProcess::NormalExit);
        // The probe is expected to exit with 1 when it refuses the file, as with unclosed tags,
        // and with 0 otherwise.
        QCOMPARE(valgrind.exitCode(), shape == int(CraftedShape::UnclosedTags) ? 1 : 0);
        QFile out(counts);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // Takes the count from the summary or totals line. A later matching line overwrites an
        // earlier one.
        for (const QByteArray& line : out.readAll().split('\n')) {
            if (line.startsWith("summary:") || line.startsWith("totals:"))
                instructions[i] = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        QVERIFY2(instructions[i] > 0, "callgrind counted nothing in the parser");
    }
    // A linear parser gives about 4 and a quadratic one about 16, so 6 separates them with room
    // for fixed costs. For example, 2,000,000 then 8,400,000 instructions gives 4.2 and passes.
    const double growth = double(instructions[1]) / double(instructions[0]);
    QVERIFY2(growth < 6.0, qPrintable(QStringLiteral("%1 instructions, then %2: %3 times")
                                          .arg(instructions[0])
                                          .arg(instructions[1])
                                          .arg(growth)));
}

void TestHelp::unknownTopic()
{
    const QString path = m_dir->filePath(QStringLiteral("DeskReel.hlp"));
    // The file holds only topic 5. Both the missing context and the missing popup must fail
    // without opening a window.
    QVERIFY(WriteFile(path, "<section id=\"t5\"><h2>Five</h2><p>five</p></section>"));
    CHtmlHelpViewer viewer(path);
    QVERIFY(!viewer.ShowHelp(HelpCommand::Context, 6));
    QVERIFY(!viewer.ShowHelp(HelpCommand::ContextPopup, 0x10006));
    QVERIFY(!viewer.Window());
    // A known topic then opens the window, so the earlier failures left the viewer usable.
    QVERIFY(viewer.ShowHelp(HelpCommand::Context, 5));
    QCOMPARE(viewer.Window()->CurrentTopic(), 5u);
}

void TestHelp::contentsFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("shape"); // level:text=topic per entry, joined by "|"

    // The comment line is skipped, ":Title" sets the title, CRLF and LF endings both work, and the
    // blank line is ignored. A heading without "=" gets topic 0, and the hex 0x20 is read as 32.
    QTest::newRow("headings and entries")
        << QByteArray("; comment\r\n:Title My Help\r\n1 Book\r\n2 Page=5\r\n\r\n1 Other=0x20\n")
        << true << "1:Book=0|2:Page=5|1:Other=32";
    // Text after "=" that is not a number stays part of the heading, so the text is "A=B" with
    // topic 0.
    QTest::newRow("equals sign inside a heading") << QByteArray("1 A=B\n") << true << "1:A=B=0";
    QTest::newRow("skips a level") << QByteArray("1 Book\n3 Page=5\n") << false << "";
    QTest::newRow("starts below the top") << QByteArray("2 Page=5\n") << false << "";
    QTest::newRow("unknown directive") << QByteArray(":Base x.hlp\n1 A=5\n") << false << "";
    // An explicit topic of 0 is refused, even though headings carry 0 implicitly.
    QTest::newRow("topic zero") << QByteArray("1 A=0\n") << false << "";
    QTest::newRow("no level") << QByteArray("Page=5\n") << false << "";
    // A file with no entries at all is refused.
    QTest::newRow("nothing listed") << QByteArray("; only a comment\n") << false << "";
    QTest::newRow("not UTF-8") << QByteArray("1 F\xe9te=5\n") << false << "";
}

void TestHelp::contentsFile()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QString, shape);
    CHelpContents contents;
    QString error;
    QCOMPARE(contents.Parse(text, &error), valid);
    // A refusal must come with an error text. A refused file leaves no entries to compare.
    if (!valid) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QStringList entries;
    // Each entry becomes "level:text=topic" so the whole list can be compared with the row's shape
    // string.
    for (const CHelpContentsEntry& entry : contents.Entries())
        entries.append(
            QStringLiteral("%1:%2=%3").arg(entry.nLevel).arg(entry.strText).arg(entry.nTopic));
    QCOMPARE(entries.join(QLatin1Char('|')), shape);
}

void TestHelp::windowShowsTopicsContentsAndIndex()
{
    CHtmlHelpViewer viewer(ShippedHelp());
    // Opens the intro page's topic. The contents tree must then select the entry for the topic
    // shown.
    QVERIFY(viewer.ShowHelp(HelpCommand::Context, kHelpPageTopicBase + IDD_INTRO));
    CHelpWindow* window = viewer.Window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Glimmerbox Help"));
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    auto* contents = window->findChild<QTreeWidget*>(QStringLiteral("contents"));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* filter = window->findChild<QLineEdit*>(QStringLiteral("indexFilter"));
    auto* index = window->findChild<QListWidget*>(QStringLiteral("index"));
    QVERIFY(topic && contents && tabs && filter && index);
    QVERIFY(topic->toPlainText().startsWith(QStringLiteral("The first and the last page")));
    QVERIFY(contents->currentItem());
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("The first and the last page"));

    // The index narrows to what is typed and opens the first match.
    QVERIFY(viewer.ShowHelp(HelpCommand::Index, 0));
    QCOMPARE(tabs->currentIndex(), 1);
    // Typing "pin" hides every index entry whose text does not contain it, in any case.
    QTest::keyClicks(filter, QStringLiteral("pin"));
    int shown = 0;
    for (int i = 0; i < index->count(); ++i) {
        if (!index->item(i)->isHidden()) {
            ++shown;
            QVERIFY(index->item(i)->text().contains(QStringLiteral("pin"), Qt::CaseInsensitive));
        }
    }
    // At least one entry must match and at least one must be hidden, so the filter really narrows
    // the list.
    QVERIFY(shown > 0 && shown < index->count());
    // The first visible match becomes the current item, so Return in the filter opens it.
    QCOMPARE(index->currentItem()->text(), QStringLiteral("pin corner"));
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(window->CurrentTopic(), quint32(ID_HELP_PIN_CORNER));
    QVERIFY(topic->toPlainText().startsWith(QStringLiteral("What's a pin corner?")));

    // Contents: the topic shown stays, the contents page comes up.
    QVERIFY(viewer.ShowHelp(HelpCommand::Contents, 0));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(window->CurrentTopic(), quint32(ID_HELP_PIN_CORNER));
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("What's a pin corner?"));

    // Clicking an entry of the contents opens its topic.
    QTreeWidgetItem* schedule =
        contents
            ->findItems(QStringLiteral("Choosing how often your photos change"),
                        Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    QVERIFY(schedule);
    // Clicks at the centre of the item's rectangle, given in viewport coordinates as
    // visualItemRect returns it.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(schedule).center());
    QCOMPARE(window->CurrentTopic(), kHelpPageTopicBase + IDD_SCHEDULE);

    // Escape closes the window; the next request opens a new one.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    // QTRY_VERIFY keeps processing events, up to its timeout, until Window() returns null.
    QTRY_VERIFY(!viewer.Window());
    QVERIFY(viewer.ShowHelp(HelpCommand::Context, ID_HELP_PIN_CORNER));
    QVERIFY(viewer.Window() && viewer.Window()->isVisible());
}

void TestHelp::contentsFallBackToTopics()
{
    const QString path = m_dir->filePath(QStringLiteral("Other.hlp"));
    QVERIFY(WriteFile(path, "<title>Other Help</title>"
                            "<section id=\"t7\"><h2>Seven</h2><p>7</p></section>"
                            "<section id=\"t65543\"><h2>A control</h2><p>c</p></section>"
                            "<section id=\"t3\"><h2>Three</h2><p>3</p></section>"));
    CHtmlHelpViewer viewer(path);
    // The contents file takes the help file's path with the extension changed to .cnt. No such
    // file is written here.
    QCOMPARE(viewer.ContentsFile(), m_dir->filePath(QStringLiteral("Other.cnt")));
    QVERIFY(viewer.ShowHelp(HelpCommand::Contents, 0));
    auto* contents = viewer.Window()->findChild<QTreeWidget*>(QStringLiteral("contents"));
    QStringList titles;
    for (int i = 0; i < contents->topLevelItemCount(); ++i)
        titles.append(contents->topLevelItem(i)->text(0));
    // Without a contents file the list is built from the topics in file order, not number order.
    // The section titled "A control" is expected to stay out.
    QCOMPARE(titles, (QStringList{QStringLiteral("Seven"), QStringLiteral("Three")}));
    // The window title comes from the help file's <title>.
    QCOMPARE(viewer.Window()->windowTitle(), QStringLiteral("Other Help"));
    // With nothing shown yet, the contents open on their first topic.
    QCOMPARE(viewer.Window()->CurrentTopic(), 7u);

    // A damaged contents file is passed over the same way.
    QVERIFY(WriteFile(viewer.ContentsFile(), "3 skips=7\n"));
    QVERIFY(viewer.ShowHelp(HelpCommand::Contents, 0));
    QCOMPARE(contents->topLevelItemCount(), 2);
}

void TestHelp::contentsEntriesAreWhole()
{
    const QString title = QStringLiteral("Choosing the photos of the slide show from every "
                                         "picture folder of every disk of the computer");
    const QString path = m_dir->filePath(QStringLiteral("Long.hlp"));
    // A single topic whose title is wider than a usual contents pane.
    QVERIFY(WriteFile(path, "<title>Long Help</title><section id=\"t7\"><h2>" + title.toUtf8() +
                                "</h2><p>7</p></section>"));
    CHtmlHelpViewer viewer(path);
    QVERIFY(viewer.ShowHelp(HelpCommand::Contents, 0));
    auto* contents = viewer.Window()->findChild<QTreeWidget*>(QStringLiteral("contents"));
    QVERIFY(contents);
    QCOMPARE(contents->topLevelItem(0)->text(0), title);
    // Neither cut with "..." nor narrower than its text: a narrow pane scrolls.
    QCOMPARE(contents->textElideMode(), Qt::ElideNone);
    // The column must be at least as wide as the title's rendered width in the tree's font.
    QVERIFY(contents->columnWidth(0) >= contents->fontMetrics().horizontalAdvance(title));
}

void TestHelp::windowFitsTheWorkArea_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("fitted");
    // Each row gives the wanted size, the work area and the expected result. A size that fits is
    // kept as it is.
    QTest::newRow("room enough") << QSize(800, 600) << QSize(1920, 1040) << QSize(800, 600);
    // Too tall: 800x760 in 1280x770 gives 800x722, the area's height less 48, while the width is
    // kept.
    QTest::newRow("too tall") << QSize(800, 760) << QSize(1280, 770) << QSize(800, 722);
    // Too wide and tall: 1400x900 in 1024x700 gives 1008x652, the area less 16 wide and 48 tall.
    QTest::newRow("too wide and tall") << QSize(1400, 900) << QSize(1024, 700) << QSize(1008, 652);
    // An empty work area gives an empty size.
    QTest::newRow("no area") << QSize(800, 600) << QSize(0, 0) << QSize(0, 0);
}

void TestHelp::windowFitsTheWorkArea()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, area);
    QFETCH(QSize, fitted);
    QCOMPARE(CHelpWindow::FitWorkArea(wanted, area), fitted);
}

void TestHelp::linksBetweenTopics()
{
    const QString path = m_dir->filePath(QStringLiteral("Links.hlp"));
    // Topic 7 links to topic 3 through the anchor "#t3".
    QVERIFY(WriteFile(
        path, "<section id=\"t7\"><h2>Seven</h2><p><a href=\"#t3\">to three</a></p></section>"
              "<section id=\"t3\"><h2>Three</h2><p>3</p></section>"));
    CHtmlHelpViewer viewer(path);
    QVERIFY(viewer.ShowHelp(HelpCommand::Context, 7));
    CHelpWindow* window = viewer.Window();
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("topicBack"));
    auto* forward = window->findChild<QPushButton*>(QStringLiteral("topicForward"));
    // Before any link is followed there is no history, so Back starts disabled.
    QVERIFY(!back->isEnabled());

    // Follow the link from the keyboard: Tab to it, Enter.
    topic->setFocus();
    QTest::keyClick(topic, Qt::Key_Tab);
    QTest::keyClick(topic, Qt::Key_Return);
    QCOMPARE(window->CurrentTopic(), 3u);
    QVERIFY(topic->toPlainText().startsWith(QStringLiteral("Three")));
    QVERIFY(back->isEnabled());

    // Back returns to topic 7 and enables Forward, which then goes to topic 3 again.
    back->click();
    QCOMPARE(window->CurrentTopic(), 7u);
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(window->CurrentTopic(), 3u);
}

void TestHelp::popupTopic()
{
    CHtmlHelpViewer viewer(ShippedHelp());
    // A control topic asked for as a popup shows the What's This bubble and opens no window.
    QVERIFY(viewer.ShowHelp(HelpCommand::ContextPopup, kHelpControlTopicBase + IDC_LINE));
    // A bubble, not the help window.
    QVERIFY(!viewer.Window());
    QWidget* bubble = nullptr;
    // Keeps the last visible bubble found among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QWhatsThat") && widget->isVisible())
            bubble = widget;
    }
    QVERIFY(bubble);

    CHelpFile file;
    QVERIFY(file.Load(ShippedHelp()));
    // Builds the HTML the bubble shows from the topic, to check its text separately from the
    // bubble widget.
    const QString html = CHtmlHelpViewer::PopupHtml(*file.Find(kHelpControlTopicBase + IDC_LINE));
    QVERIFY(html.contains(QStringLiteral("Version and web site")));
    QVERIFY(html.contains(QStringLiteral("web browser")));
    // Hides the bubble so it does not outlast this test.
    QWhatsThis::hideText();
}

void TestHelp::helpWindowUsableBesideModalWindow()
{
    // A modal window blocks the input of all other windows but its children;
    // help asked for from it must still take clicks.
    QDialog modal;
    // Application modality blocks input to every other window, except the modal window's children.
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    // The dialog must be the active modal widget before help is asked for.
    QCOMPARE(QApplication::activeModalWidget(), &modal);
    CHtmlHelpViewer viewer(ShippedHelp());
    QVERIFY(viewer.ShowHelp(HelpCommand::Contents, 0));
    CHelpWindow* window = viewer.Window();
    QVERIFY(window->isWindow() && window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->CurrentTopic(), 0x30001u);

    // A click through the window system, where blocked windows lose it.
    auto* contents = window->findChild<QTreeWidget*>(QStringLiteral("contents"));
    QTreeWidgetItem* pin = contents
                               ->findItems(QStringLiteral("What's a pin corner?"),
                                           Qt::MatchExactly | Qt::MatchRecursive)
                               .value(0);
    QVERIFY(pin);
    // The click is sent to the window's QWindow, so the position is mapped from viewport
    // coordinates to window coordinates.
    const QPoint at = contents->viewport()->mapTo(window, contents->visualItemRect(pin).center());
    // Sending the click through the QWindow lets modal blocking apply. If the help window were
    // blocked, this click would be lost and the topic would not change.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(window->CurrentTopic(), quint32(ID_HELP_PIN_CORNER));

    // Once that window has gone, the next request still gets a window.
    modal.hide();
    QVERIFY(viewer.ShowHelp(HelpCommand::Index, 0));
    QVERIFY(viewer.Window()->isVisible());
    QVERIFY(viewer.Window()->parentWidget() != &modal);
}

void TestHelp::pagesOpenTheirOwnTopic_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("photos");
    // Each row names a page that must be visited on that path.
    QTest::addColumn<int>("offPath"); // the page off the numbered path on the way
    QTest::newRow("solid colour path") << int(BK_SOLID) << true << IDD_SOLID;
    QTest::newRow("pattern path") << int(BK_PATTERN) << true << IDD_BACKGROUND;
    QTest::newRow("no photos chosen") << int(BK_SOLID) << false << IDD_RESELECT;
}

void TestHelp::pagesOpenTheirOwnTopic()
{
    QFETCH(int, background);
    QFETCH(bool, photos);
    QFETCH(int, offPath);
    QTemporaryDir dir;
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeMessageBox messages;
    CFakeClock clock;
    // A real viewer is handed to the sheet as its help service, so F1 opens the real help window.
    CHtmlHelpViewer help(ShippedHelp());
    CSettingsStore store(dir.path() + QLatin1Char('/'), machine, profile);
    CTestServices choice;
    CWizardSheet sheet(choice.Make(store, messages, help, clock));
    sheet.GetPhotoDoc().SetBackground(background);
    if (photos)
        sheet.GetPhotoDoc().m_photos.Add(MakeListedPhoto(dir.path()), 480, 640);
    sheet.show();

    // F1 on each page the way leads through, until the final page or a page
    // that does not lead on.
    QList<int> visited;
    auto* next = sheet.findChild<QPushButton*>(QStringLiteral("next"));
    // At most ten steps, so a path that never ends stops the loop.
    for (int step = 0; step < 10; ++step) {
        // Each F1 leaves the help window active, so the sheet is activated again before the next
        // key is sent.
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QTest::keyClick(&sheet, Qt::Key_F1);
        const int dialog = sheet.GetActivePage()->GetTemplate();
        visited.append(dialog);
        QVERIFY(help.Window());
        // F1 must open the topic of the active page's own template, not that of the page before
        // it.
        QCOMPARE(help.Window()->CurrentTopic(), kHelpPageTopicBase + quint32(dialog));
        // Stops at index 6, or at a page whose Next button is hidden or disabled.
        if (sheet.GetActiveIndex() == 6 || !next->isVisible() || !next->isEnabled())
            break;
        next->click();
    }
    // No help request may fail along the way, since a failure would show a message.
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(visited.first(), IDD_INTRO);
    QVERIFY2(visited.contains(offPath), qPrintable(QString::number(offPath)));
    // With a photo chosen, the walk must reach index 6.
    if (photos)
        QCOMPARE(sheet.GetActiveIndex(), 6);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"

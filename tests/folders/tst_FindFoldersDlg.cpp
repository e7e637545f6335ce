/*
 * Drives CFindFoldersDlg through child widgets found by object name, over fake file-system roots
 * that point at one temporary tree. The tree holds ten album folders with a 50000-byte jpg each
 * and a thumbs folder with a 2000-byte one. Every case builds its own dialog with the same mask
 * and size arguments, then starts, cancels or closes it. Each case then reads the labels, the
 * current-folder field, the found count and the result list. The search runs inside the Start
 * click, so checks made right after mouseClick see its end state.
 */
#include "common/RecordField.h"
#include "tests/folders/FolderFixture.h"
#include "tests/support/Fakes.h"
#include "wizard/folders/CFindFoldersDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace FolderFixture;

class tst_FindFoldersDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readyState();
    void startSearchesAndCompletes();
    void cancelDuringSearch();
    void endsWithoutSearch_data();
    void endsWithoutSearch();

private:
    QByteArray m_root;
    QTemporaryDir m_dir;
    // Handed to every dialog; initTestCase points it at the single tree.
    CFakeFileSystemRoots m_roots;
};

namespace {
// Object names hold the numeric control ids as text; findChild returns null when none matches.
template <typename T> T* Control(QWidget& dialog, const char* id)
{
    return dialog.findChild<T*>(QString::fromLatin1(id));
}

// Turns each record's path field into bytes so results compare with the fixture paths.
QList<QByteArray> Results(CFindFoldersDlg& dialog)
{
    QList<QByteArray> paths;
    for (const FolderRecord& record : dialog.GetResultList().GetEntries())
        paths.append(FieldText(record.path));
    return paths;
}
} // namespace

void tst_FindFoldersDlg::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = QFile::encodeName(m_dir.path()) + "/tree";
    // Ten sibling folders with a picture each, and one with only a small one.
    for (int i = 0; i < 10; ++i) {
        const QByteArray folder = m_root + "/album" + QByteArray::number(i);
        QVERIFY(MakeFolder(folder));
        QVERIFY(MakeFile(folder + "/photo.jpg", 50000));
    }
    QVERIFY(MakeFolder(m_root + "/thumbs"));
    QVERIFY(MakeFile(m_root + "/thumbs/t.jpg", 2000));
    m_roots.roots = {m_root};
}

void tst_FindFoldersDlg::cleanup()
{
    // Each dialog lives on the stack of its case, so after the case no top-level widget may
    // remain.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_FindFoldersDlg::readyState()
{
    CFindFoldersDlg dialog(m_roots, "*.jpg", 40000, 0);
    // Controls are named by numeric id: 1005 is the status label, 1037 the current folder, 1038
    // the count, 1039 Start, and 2 the button that reads Cancel and later Close.
    QCOMPARE(dialog.objectName(), QStringLiteral("152"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Find All Folders"));
    QCOMPARE(Control<QLabel>(dialog, "1005")->text(),
             QStringLiteral(
                 "Press 'Start' to locate all the folders on your computer that contain images."));
    QVERIFY(Control<QLineEdit>(dialog, "1037")->text().isEmpty());
    QVERIFY(Control<QLineEdit>(dialog, "1037")->isReadOnly());
    QCOMPARE(Control<QLineEdit>(dialog, "1038")->text(), QStringLiteral("0"));
    QPushButton* start = Control<QPushButton>(dialog, "1039");
    QCOMPARE(start->text(), QStringLiteral("&Start"));
    QVERIFY(start->isDefault());
    QVERIFY(start->isEnabled());
    QCOMPARE(Control<QPushButton>(dialog, "2")->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.GetFound(), 0);
}

void tst_FindFoldersDlg::startSearchesAndCompletes()
{
    CFindFoldersDlg dialog(m_roots, "*.jpg", 40000, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QStringList shown; // what the current folder field showed along the way
    connect(Control<QLineEdit>(dialog, "1037"), &QLineEdit::textChanged,
            [&shown](const QString& text) { shown.append(text); });
    QTest::mouseClick(Control<QPushButton>(dialog, "1039"), Qt::LeftButton);

    QVERIFY(dialog.isVisible());
    QCOMPARE(Control<QLabel>(dialog, "1005")->text(), QStringLiteral("Search Complete"));
    QCOMPARE(Control<QPushButton>(dialog, "2")->text(), QStringLiteral("Close"));
    QVERIFY(!Control<QPushButton>(dialog, "1039")->isEnabled());
    QVERIFY(Control<QLineEdit>(dialog, "1037")->text().isEmpty());
    // 10 albums are found; thumbs is visited but its 2000-byte picture is not counted, and the
    // root holds none.
    QCOMPARE(Control<QLineEdit>(dialog, "1038")->text(), QStringLiteral("10"));
    QVERIFY(shown.contains(QString::fromUtf8(m_root + "/thumbs")));
    // 12 folders are shown (the root, ten albums and thumbs) before the field is cleared once.
    QCOMPARE(shown.size(), 12 + 1); // each folder, then emptied

    const QList<QByteArray> results = Results(dialog);
    QCOMPARE(results.size(), 10);
    QVERIFY(!results.contains(m_root + "/thumbs"));
    QVERIFY(!dialog.IsCancelled());

    // Close ends the dialog with Cancel; the results stay.
    QTest::mouseClick(Control<QPushButton>(dialog, "2"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(Results(dialog).size(), 10);
}

void tst_FindFoldersDlg::cancelDuringSearch()
{
    CFindFoldersDlg dialog(m_roots, "*.jpg", 40000, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // When the third folder is shown, a click on Cancel is queued like a
    // user's; only the events processed between folders can deliver it.
    QPushButton* cancel = Control<QPushButton>(dialog, "2");
    int folders = 0;
    connect(Control<QLineEdit>(dialog, "1037"), &QLineEdit::textChanged,
            [&folders, cancel](const QString& text) {
                // Only non-empty texts are counted, so the final clearing is not taken for a
                // folder.
                if (!text.isEmpty() && ++folders == 3)
                    QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
            });
    QTest::mouseClick(Control<QPushButton>(dialog, "1039"), Qt::LeftButton);

    QVERIFY(dialog.IsCancelled());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(folders, 3); // no folder examined after the cancel
    // The root holds no picture; the two albums examined before the cancel do.
    const QList<QByteArray> results = Results(dialog);
    QVERIFY(results.size() <= 2);
    // The found count must match the list even after a cancel.
    QCOMPARE(dialog.GetFound(), results.size());
    for (const QByteArray& path : results)
        QVERIFY(path.startsWith(m_root + "/album"));
}

void tst_FindFoldersDlg::endsWithoutSearch_data()
{
    // how picks the way the dialog is ended, matched by the branches in endsWithoutSearch.
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void tst_FindFoldersDlg::endsWithoutSearch()
{
    QFETCH(int, how);
    CFindFoldersDlg dialog(m_roots, "*.jpg", 40000, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (how == 0)
        QTest::mouseClick(Control<QPushButton>(dialog, "2"), Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    // Each way of ending counts as a cancel with Rejected, and with Start never pressed the list
    // stays empty.
    QVERIFY(dialog.IsCancelled());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.GetResultList().GetCount(), 0);
}

// QTEST_MAIN creates a QApplication, which the dialog's widgets need.
QTEST_MAIN(tst_FindFoldersDlg)
#include "tst_FindFoldersDlg.moc"

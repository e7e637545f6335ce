#include "platform/shell/CDesktopEntry.h"
#include "platform/shell/CLauncherTrust.h"
#include "platform/shell/CXdgDesktopShell.h"
#include "tests/support/FileBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The launcher's metadata as GLib's own reader, in a process of its own,
// finds it in GVfs's store: attribute name to value. Empty when the reader
// failed, with its complaint in `complaint`.
QHash<QString, QString> StoredMetadata(const QString& path, QString& complaint)
{
    QProcess gio;
    gio.start(QStringLiteral("gio"),
              {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("metadata::*"), path});
    QHash<QString, QString> values;
    if (!gio.waitForFinished(30000) || gio.exitStatus() != QProcess::NormalExit ||
        gio.exitCode() != 0) {
        complaint = QString::fromUtf8(gio.readAllStandardError());
        return values;
    }
    for (const QByteArray& line : gio.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        const int colon = text.indexOf(QLatin1String(": "));
        if (text.startsWith(QLatin1String("metadata::")) && colon > 0)
            values.insert(text.left(colon), text.mid(colon + 2));
    }
    return values;
}

QString Sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
} // namespace

// The trust marks that let the desktops start our desktop launcher without
// asking, written into a private session's GVfs metadata store (the test
// runs under dbus-run-session, which starts gvfsd-metadata on demand) and
// read back with GLib's reader.
class tst_LauncherTrust : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void marksForEveryDesktop_data();
    void marksForEveryDesktop();
    void rewriteNeedsANewMark();
    void withoutGvfsTheReasonIsGiven();

private:
    bool WriteLauncher(const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_strLauncher;
};

void tst_LauncherTrust::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString desktop = m_dir->filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(desktop));
    m_strLauncher = desktop + QStringLiteral("/Glimmerbox Wallpaper Wizard.desktop");
}

bool tst_LauncherTrust::WriteLauncher(const QString& name)
{
    const QByteArray entry = CDesktopEntry::ApplicationEntry(
        QStringLiteral("/opt/glimmerbox/DeskReel"), name, name, QString());
    return CDesktopEntry::Write(m_strLauncher, entry, true);
}

void tst_LauncherTrust::marksForEveryDesktop_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // {sha256} stands for the checksum of the launcher's bytes on disk.
    QTest::newRow("XFCE") << "metadata::xfce-exe-checksum"
                          << "{sha256}";
    QTest::newRow("GNOME") << "metadata::trusted"
                           << "true";
    QTest::newRow("MATE") << "metadata::caja-trusted-launcher"
                          << "true";
}

void tst_LauncherTrust::marksForEveryDesktop()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QVERIFY(WriteLauncher(QStringLiteral("Glimmerbox Wallpaper Wizard")));
    CXdgDesktopShell shell;
    QString error;
    QVERIFY2(shell.TrustLauncher(m_strLauncher, &error), qPrintable(error));

    QString complaint;
    const QHash<QString, QString> stored = StoredMetadata(m_strLauncher, complaint);
    QVERIFY2(!stored.isEmpty(), qPrintable(complaint));
    value.replace(QLatin1String("{sha256}"), Sha256(ReadAll(m_strLauncher)));
    QCOMPARE(stored.value(attribute), value);
}

void tst_LauncherTrust::rewriteNeedsANewMark()
{
    // XFCE trusts the bytes, not the name: a launcher written again after
    // it was marked asks again until it is marked again.
    QVERIFY(WriteLauncher(QStringLiteral("First")));
    QVERIFY(CLauncherTrust::Mark(m_strLauncher));
    const QByteArray first = ReadAll(m_strLauncher);
    QVERIFY(WriteLauncher(QStringLiteral("Second")));
    const QByteArray second = ReadAll(m_strLauncher);
    QVERIFY(first != second);

    const QString attribute = QStringLiteral("metadata::xfce-exe-checksum");
    QString complaint;
    QCOMPARE(StoredMetadata(m_strLauncher, complaint).value(attribute), Sha256(first));
    QVERIFY(CLauncherTrust::Mark(m_strLauncher));
    QCOMPARE(StoredMetadata(m_strLauncher, complaint).value(attribute), Sha256(second));
    QCOMPARE(QString::fromLatin1(CLauncherTrust::XfceChecksum(second)), Sha256(second));
}

void tst_LauncherTrust::withoutGvfsTheReasonIsGiven()
{
    // GLib's own local backend has no metadata store: what a session
    // without GVfs gives. The launcher is left as it was written.
    QVERIFY(WriteLauncher(QStringLiteral("Glimmerbox Wallpaper Wizard")));
    const QByteArray written = ReadAll(m_strLauncher);
    QProcess mark;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
    mark.setProcessEnvironment(environment);
    mark.start(QCoreApplication::applicationDirPath() + QStringLiteral("/MarkLauncher"),
               {m_strLauncher});
    QVERIFY(mark.waitForFinished(30000));
    QCOMPARE(mark.exitStatus(), QProcess::NormalExit);
    const QString said = QString::fromUtf8(mark.readAllStandardError());
    QCOMPARE(mark.exitCode(), 1);
    QVERIFY2(said.startsWith(m_strLauncher + QStringLiteral(": cannot mark the launcher")),
             qPrintable(said));
    QCOMPARE(ReadAll(m_strLauncher), written);
    QVERIFY(QFileInfo(m_strLauncher).isExecutable());

    // A file that is not there is a reason of its own, before GLib is asked.
    QString error;
    QVERIFY(!CLauncherTrust::Mark(m_dir->filePath(QStringLiteral("gone.desktop")), &error));
    QVERIFY2(error.startsWith(m_dir->filePath(QStringLiteral("gone.desktop")) + ": "),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_LauncherTrust)
#include "tst_LauncherTrust.moc"

/*
 * Starts a private Xvfb for a peer and runs a wallpaper setter on it in a timed loop.
 * StartPeerDisplay fills a CPeerDisplay with the server process and its ":<n>" name, which the
 * caller then hands to RunPeerSetter. CPeerDisplay owns the server and ends it when destroyed.
 * InstalledPeerSetters chooses which of the two setters to run.
 */
#include "benchmarks/web/PeerSetter.h"

#include "common/Failure.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

CPeerDisplay::CPeerDisplay() = default;

// Asks the server to end and kills it if it has not ended within 10 s; a display that never got a
// server has nothing to end.
CPeerDisplay::~CPeerDisplay()
{
    if (!server)
        return;
    server->terminate();
    if (!server->waitForFinished(10000))
        server->kill();
}

bool StartPeerDisplay(CPeerDisplay& display, int width, int height, QString* error)
{
    display.server = std::make_unique<QProcess>();
    // Only standard output stays a pipe, because the shell's 3>&1 sends the display number there;
    // Xvfb's error output is discarded.
    display.server->setProcessChannelMode(QProcess::SeparateChannels);
    display.server->setStandardErrorFile(QProcess::nullDevice());
    // Xvfb writes the number it found free to the descriptor it is given
    // once it takes clients; exec keeps its process the one we end.
    display.server->start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("exec Xvfb -displayfd 3 -nolisten tcp -screen 0 "
                                              "%1x%2x24 3>&1")
                                   .arg(width)
                                   .arg(height)});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reads in half-second slices until a full line arrives, 20 s pass or Xvfb exits; on failure
    // the server stays set, so the destructor still ends it, while display stays empty.
    while (!number.contains('\n') && clock.elapsed() < 20000 &&
           display.server->state() != QProcess::NotRunning) {
        if (display.server->waitForReadyRead(500))
            number += display.server->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return Fail(error, QStringLiteral("Xvfb for the peer did not start within 20 s"));
    // An output of "99\n" becomes ":99".
    display.display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

QStringList InstalledPeerSetters()
{
    QStringList setters;
    for (const QString& setter : {QStringLiteral("xwallpaper"), QStringLiteral("feh")}) {
        if (!QStandardPaths::findExecutable(setter).isEmpty())
            setters.append(setter);
    }
    return setters;
}

namespace {

// The command that sets `photo` filling the screen, the way each setter is
// used as a desktop's wallpaper; feh is kept from writing its start-up file.
QStringList SetterArguments(const QString& setter, const QString& photo)
{
    if (setter == QLatin1String("feh"))
        return {QStringLiteral("--no-fehbg"), QStringLiteral("--bg-fill"), photo};
    return {QStringLiteral("--zoom"), photo};
}

} // namespace

int RunPeerSetter(const QString& setter, const QString& display, const QString& photosDir,
                  int photos, int interval, int lastSecond)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    QElapsedTimer clock;
    clock.start();
    for (qint64 change = 0;; ++change) {
        // The changes keep to the clock, whatever one took.
        const qint64 dueAt = change * interval * 1000LL;
        // With interval 10 and lastSecond 130, changes fall due at 0, 10, ..., 130 s; change 14 is
        // due at 140000 ms and ends the loop with 0.
        if (dueAt > lastSecond * 1000LL)
            return 0;
        const qint64 wait = dueAt - clock.elapsed();
        if (wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
        QProcess set;
        set.setProcessEnvironment(environment);
        set.setProcessChannelMode(QProcess::ForwardedChannels);
        // The photo index wraps with change % photos, so photos must be above zero: with 10
        // photos, change 13 sets "photo 3.jpg".
        set.start(
            setter,
            SetterArguments(setter,
                            QStringLiteral("%1/photo %2.jpg").arg(photosDir).arg(change % photos)));
        // A setter that hangs past 60 s, crashes or exits non-zero ends the loop with 1.
        if (!set.waitForFinished(60000) || set.exitStatus() != QProcess::NormalExit ||
            set.exitCode() != 0) {
            std::fprintf(stderr, "%s failed on display %s\n", qPrintable(setter),
                         qPrintable(display));
            return 1;
        }
    }
}

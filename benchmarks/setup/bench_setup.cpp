// Times the real unattended install against copying the folder it installed,
// round by round, and prints min/median/max and the ratio of the medians.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Seconds the process takes; the benchmark ends when it fails, since a
// failed install is fast for the wrong reason.
double TimeProcess(const QString& program, const QStringList& args,
                   const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(program), qPrintable(args.join(' ')));
        std::exit(1);
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Stats
{
    double min, median, max;
};

Stats Summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void Print(const char* what, const std::vector<double>& times)
{
    const Stats s = Summarise(times);
    std::printf("%-8s min %.3f s  median %.3f s  max %.3f s\n", what, s.min, s.median, s.max);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Another distribution's setup (an older build's, say) installs from its
    // own folder.
    const QString setup = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                   : QStringLiteral(GB_DIST_DIR "/setup");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The launchers and the icon go to a home of the benchmark's own, not the
    // user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/Desktop"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("%s, %d round(s)\n\n", qPrintable(setup), rounds);

    std::vector<double> install, copy;
    for (int round = 0; round < rounds; ++round) {
        const QString installed = dir.filePath(QStringLiteral("install%1").arg(round));
        const QString copied = dir.filePath(QStringLiteral("copy%1").arg(round));
        install.push_back(TimeProcess(
            setup, {QStringLiteral("--unattended"), QStringLiteral("--target"), installed},
            environment));
        copy.push_back(TimeProcess(QStringLiteral("cp"), {QStringLiteral("-r"), installed, copied},
                                   environment));
        QDir(installed).removeRecursively();
        QDir(copied).removeRecursively();
    }
    Print("setup", install);
    Print("cp -r", copy);
    std::printf("ratio setup/cp (medians) %.2f\n",
                Summarise(install).median / Summarise(copy).median);
    return 0;
}

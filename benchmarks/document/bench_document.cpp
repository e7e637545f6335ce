// Measures Load and Save of a lastrn.dat with many photos against `cp` of the
// same file, each in its own process so that peak memory can be read from
// the kernel's accounting of that process alone.
#include "wizard/document/CPhotoDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Run
{
    double seconds = 0; // of the operation, or of the whole process for a peer
    long peakKb = 0;
    double minSeconds = 0; // over the rounds, when several were run
    double maxSeconds = 0;
};

// Runs `argv` as a child; the child may print the seconds its operation took
// on its standard output, otherwise the whole process is timed.
Run RunChild(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char chunk[256];
    ssize_t got;
    while ((got = read(pipeFds[0], chunk, sizeof(chunk))) > 0)
        out.append(chunk, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = out.empty() ? double(timer.nsecsElapsed()) / 1e9 : std::stod(out);
    run.peakKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed\n", args[0].c_str());
        std::exit(1);
    }
    return run;
}

Run Median(const std::vector<std::string>& args, int rounds)
{
    std::vector<Run> runs;
    for (int i = 0; i < rounds; ++i)
        runs.push_back(RunChild(args));
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run median = runs[runs.size() / 2];
    for (const Run& run : runs)
        median.peakKb = std::max(median.peakKb, run.peakKb);
    median.minSeconds = runs.front().seconds;
    median.maxSeconds = runs.back().seconds;
    return median;
}

int MakeFile(const QString& path, int photos)
{
    CPhotoDoc doc(path);
    doc.SetPattern("/home/user/Pictures/Patterns/tiles.png");
    doc.m_photos.Reset();
    for (int i = 0; i < photos; ++i) {
        const QByteArray photo = "/home/user/Pictures/Holiday " + QByteArray::number(i / 500) +
                                 "/IMG_" + QByteArray::number(10000 + i) + ".JPG";
        if (doc.m_photos.Add(photo, 480 + i % 7, 640 + i % 11) < 0)
            return 1;
        doc.m_photos.Next();
    }
    return doc.Save() ? 0 : 1;
}

// Child modes print the seconds of their operation alone.
int Child(const QString& mode, const QString& path)
{
    CPhotoDoc doc(path);
    QElapsedTimer timer;
    if (mode == QLatin1String("--idle")) {
        return 0;
    }
    if (mode == QLatin1String("--load")) {
        timer.start();
        if (!doc.Load())
            return 1;
    } else {
        // Saving over the file it came from writes the same bytes again.
        if (!doc.Load())
            return 1;
        timer.start();
        if (!doc.Save())
            return 1;
    }
    std::printf("%.6f\n", double(timer.nsecsElapsed()) / 1e9);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1].startsWith(QLatin1String("--")))
        return Child(args[1], args[2]);

    const int photos = args.size() >= 2 ? args[1].toInt() : 100000;
    const int rounds = args.size() >= 3 ? std::max(1, args[2].toInt()) : 5;
    QTemporaryDir dir;
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string source = dir.filePath(QStringLiteral("lastrn.dat")).toStdString();
    const std::string copy = dir.filePath(QStringLiteral("copy.dat")).toStdString();
    if (MakeFile(QString::fromStdString(source), photos) != 0) {
        std::fprintf(stderr, "cannot write %s\n", source.c_str());
        return 1;
    }
    const double mib = double(QFile(QString::fromStdString(source)).size()) / (1024.0 * 1024.0);

    // One copy first, so that every measured run finds the file in the cache.
    RunChild({"cp", source, copy});
    const Run cp = Median({"cp", source, copy}, rounds);
    const Run cpSync =
        Median({"sh", "-c", "cp \"$0\" \"$1\" && sync --data \"$1\"", source, copy}, rounds);
    const Run idle = Median({self, "--idle", source}, rounds);
    const Run load = Median({self, "--load", source}, rounds);
    const Run save = Median({self, "--save", source}, rounds);

    std::printf("lastrn.dat: %d photos, %.1f MiB; %d runs\n", photos, mib, rounds);
    std::printf("%-22s %26s %10s\n", "", "seconds min / median / max", "peak MiB");
    auto row = [](const char* name, const Run& run) {
        std::printf("%-22s %8.4f / %7.4f / %7.4f %10.1f\n", name, run.minSeconds, run.seconds,
                    run.maxSeconds, run.peakKb / 1024.0);
    };
    row("cp (whole process)", cp);
    row("cp + sync --data", cpSync);
    row("Load", load);
    row("Save (incl. sync)", save);
    auto ratio = [](const char* name, const Run& a, const Run& b) {
        std::printf("%-26s %.2fx min, %.2fx median, %.2fx max\n", name, a.minSeconds / b.minSeconds,
                    a.seconds / b.seconds, a.maxSeconds / b.maxSeconds);
    };
    ratio("Load vs cp:", load, cp);
    ratio("Save vs cp + sync --data:", save, cpSync);
    std::printf("peak memory over an idle process of this program: Load %.1f MiB, Load+Save"
                " %.1f MiB (file %.1f MiB); peak vs cp: Load %.1fx, Load+Save %.1fx\n",
                (load.peakKb - idle.peakKb) / 1024.0, (save.peakKb - idle.peakKb) / 1024.0, mib,
                double(load.peakKb) / cp.peakKb, double(save.peakKb) / cp.peakKb);
    return 0;
}

// The desktop host showing a slide show, against a bare web view showing a
// still page of the same size: CPU time and memory of each process tree
// (the program and its web engine helper processes), measured at the same
// time in the same run (the host drawing with OpenGL after them).
//
//   bench_web [seconds=60] [interval=10] [runs=1] [library]
//   bench_web curve [changes=1000] [library]
//
// The sides run as child processes of this program ("--host" and "--bare");
// the platform is whatever QT_QPA_PLATFORM says (offscreen when unset). The
// host draws as DeskHost does (in software without graphics hardware; then
// it is measured drawing with OpenGL too, "--host-opengl"); the bare view as
// any web view does. They run side by side because the proportional set of
// each depends on which other programs map the engine's libraries at the
// time. "curve" runs the host alone with a change every second and reports
// the private dirty memory of each of its processes every 50 changes.
//
// A library (a resource library file, such as ReelUtil.dll built from an
// earlier slide-show script) is measured beside the built one: as a third
// side running at the same time, or in "curve" instead of the built one.

#include "benchmarks/web/ProcessTree.h"
#include "common/FileUrl.h"
#include "deskhost/CDeskHostView.h"
#include "deskhost/EngineFlags.h"
#include "deskhost/HostDrawing.h"
#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/IDeskHostLauncher.h"
#include "platform/clock/IClock.h"
#include "platform/settings/CIniMachineStore.h"
#include "platform/settings/CIniUserProfile.h"
#include "platform/web/CResSchemeHandler.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/DesktopUpdate.h"
#include "wizard/generation/TextHelpers.h"
#include "wizard/store/CSettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize kDesktop(1280, 800);
const CRect kFrame{140, 100, 1140, 700};
constexpr int kPhotos = 10;
constexpr int kWarmUpSeconds = 10;

class CNoLauncher : public IDeskHostLauncher
{
public:
    bool EnsureRunning() override { return true; }
};

// A photo with some detail, so that decoding and scaling cost what a real
// one does.
bool WritePhoto(const QString& path, int index)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor::fromHsv((index * 36) % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((index * 36 + 120) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((index * 36 + i * 17) % 360, 120, 250));
        painter.drawEllipse(QPoint((i * 397) % 1600, (i * 211) % 1200), 60 + i, 40 + i);
    }
    painter.end();
    return image.save(path, "JPEG", 90);
}

struct CPages
{
    QString statePath;
    QString stillPage;
};

// Generates the desktop page and the slide-show page for ten photos, as the
// wizard does, and a still page: the same background with the first photo
// where the slide show shows it.
bool MakePages(const QString& root, int interval, const QString& library, CPages& pages)
{
    const QString programs = root + QStringLiteral("/prog/");
    QDir().mkpath(programs);
    QDir().mkpath(root + QStringLiteral("/photos"));
    if (!QFile::copy(library, programs + QStringLiteral("ReelUtil.dll")))
        return false;
    CIniMachineStore machine(root + QStringLiteral("/machine.conf"));
    CIniUserProfile profile(root + QStringLiteral("/user.conf"));
    CSystemClock clock;
    CSettingsStore store(programs, machine, profile);
    CPhotoDoc doc(programs + QStringLiteral("lastrn.dat"));
    doc.SetFrameRect(kFrame);
    doc.SetPinCorner(ID_PIN_CENTER);
    doc.SetSchedule(SCHED_INTERVAL, interval, 0);
    doc.SetTransition(1);
    for (int i = 0; i < kPhotos; ++i) {
        const QString path = root + QStringLiteral("/photos/photo %1.jpg").arg(i);
        if (!WritePhoto(path, i))
            return false;
        doc.m_photos.Add(path.toUtf8(), 1200, 1600);
        doc.m_photos.Next();
    }
    pages.statePath = root + QStringLiteral("/config/ActiveDesktop.json");
    CActiveDesktop desktop(pages.statePath, std::make_unique<CNoLauncher>());
    if (RunDesktopUpdate(doc, store, clock, desktop) == EOutcome::Failed)
        return false;

    // 1600 x 1200 in the 1000 x 600 frame: 760 x 570 centred in it.
    pages.stillPage = root + QStringLiteral("/still.htm");
    QFile still(pages.stillPage);
    const QByteArray photo = ToFileUrl((root + QStringLiteral("/photos/photo 0.jpg")).toUtf8());
    const QByteArray text =
        "<HTML><BODY BGCOLOR='#008000'><IMG SRC='" + photo +
        "' BORDER='1' STYLE='position: absolute; left: 260; top: 115; width: 760; height: 570'>"
        "</BODY></HTML>";
    return still.open(QIODevice::WriteOnly) && still.write(text) == text.size();
}

struct CResult
{
    double cpuSeconds = 0; // over the whole measurement
    double meanCore = 0;   // share of one core over the whole measurement
    double medianCore = 0; // of the one-second samples: the quiet time between changes
    double worstCore = 0;  // the busiest second
    qint64 peakRss = 0;
    qint64 peakPss = 0;
    qint64 peakPssMemory = 0; // of the proportional set, what is not in files
    // Other programs' engine helpers during the measurement, fewest and most:
    // the more there are, the smaller the share of the libraries in the PSS.
    int otherHelpersLeast = 0;
    int otherHelpersMost = 0;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the sides at the same time, so that each meets the same machine: the
// engine's libraries are shared with the same other programs, and the
// proportional sets compare. One result per side.
bool Measure(const std::vector<QStringList>& sides, int seconds, std::vector<CResult>& results)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& arguments : sides) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        children.back()->start(QCoreApplication::applicationFilePath(), arguments);
    }
    const auto endAll = [&children] {
        for (const auto& child : children) {
            child->terminate();
            if (!child->waitForFinished(10000))
                child->kill();
        }
    };
    const auto anyEnded = [&children](int waitMs) {
        for (const auto& child : children) {
            if (child->state() == QProcess::NotRunning || child->waitForFinished(waitMs))
                return true;
            waitMs = 0;
        }
        return false;
    };
    // Loading, the first photo and the engine's start-up are not measured.
    if (anyEnded(kWarmUpSeconds * 1000)) {
        endAll();
        return false;
    }
    const double ticksPerSecond = double(TicksPerSecond());
    const size_t count = children.size();
    results.assign(count, CResult());
    std::vector<CTreeUsage> first(count);
    std::vector<CTreeUsage> last(count);
    std::vector<std::vector<double>> samples(count);
    for (size_t i = 0; i < count; ++i) {
        first[i] = last[i] = ReadTreeUsage(children[i]->processId());
        results[i].otherHelpersLeast = results[i].otherHelpersMost =
            CountOtherEngineHelpers(children[i]->processId());
    }
    QElapsedTimer clock;
    clock.start();
    qint64 lastAt = 0;
    while (clock.elapsed() < seconds * 1000LL) {
        if (anyEnded(1000)) {
            endAll();
            return false; // one ended early: nothing worth reporting
        }
        const qint64 at = clock.elapsed();
        for (size_t i = 0; i < count; ++i) {
            const qint64 pid = children[i]->processId();
            const CTreeUsage now = ReadTreeUsage(pid);
            CResult& result = results[i];
            samples[i].push_back(double(now.cpuTicks - last[i].cpuTicks) / ticksPerSecond /
                                 (double(at - lastAt) / 1000.0));
            result.peakRss = std::max(result.peakRss, now.rssBytes);
            result.peakPss = std::max(result.peakPss, now.pssBytes);
            result.peakPssMemory = std::max(result.peakPssMemory, now.pssMemoryBytes);
            const int others = CountOtherEngineHelpers(pid);
            result.otherHelpersLeast = std::min(result.otherHelpersLeast, others);
            result.otherHelpersMost = std::max(result.otherHelpersMost, others);
            last[i] = now;
        }
        lastAt = at;
    }
    for (size_t i = 0; i < count; ++i) {
        CResult& result = results[i];
        result.cpuSeconds = double(last[i].cpuTicks - first[i].cpuTicks) / ticksPerSecond;
        result.meanCore = result.cpuSeconds / (double(lastAt) / 1000.0);
        result.medianCore = Median(samples[i]);
        result.worstCore =
            samples[i].empty() ? 0 : *std::max_element(samples[i].begin(), samples[i].end());
    }
    endAll();
    return true;
}

QByteArray Megabytes(qint64 bytes)
{
    return QByteArray::number(bytes / 1048576.0, 'f', 1);
}

QByteArray SignedMegabytes(qint64 bytes)
{
    return (bytes >= 0 ? QByteArrayLiteral("+") : QByteArray()) + Megabytes(bytes);
}

// The host alone, a change a second: the private dirty memory of each
// process every 50 changes, and how far it moved from the value after the
// first 50. The private clean pages are printed beside it, not counted: they
// are library pages that no other program maps at that moment.
bool MeasureCurve(const QString& statePath, int changes)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--host"), statePath, QString::number(changes)});
    if (!child.waitForStarted() || child.waitForFinished(kWarmUpSeconds * 1000))
        return false;
    const qint64 pid = child.processId();
    QHash<qint64, qint64> at50;
    qint64 totalAt50 = 0;
    qint64 total = 0;
    std::printf("%8s  %-15s %-32s %s\n", "changes", "dirty MB total",
                "clean MB, other engine helpers", "dirty MB per process (pid role)");
    for (int done = 50; done <= changes; done += 50) {
        if (child.waitForFinished(50 * 1000))
            return false;
        CTreeUsage now = ReadTreeUsage(pid);
        std::sort(now.members.begin(), now.members.end(),
                  [](const CProcessMemory& a, const CProcessMemory& b) { return a.pid < b.pid; });
        QByteArray line;
        qint64 clean = 0;
        total = 0;
        for (const CProcessMemory& member : now.members) {
            total += member.privateDirtyBytes;
            clean += member.privateCleanBytes;
            if (done == 50)
                at50.insert(member.pid, member.privateDirtyBytes);
            line += "  " + QByteArray::number(member.pid) + ' ' + member.role + ' ' +
                    Megabytes(member.privateDirtyBytes);
            if (at50.contains(member.pid))
                line +=
                    " (" + SignedMegabytes(member.privateDirtyBytes - at50.value(member.pid)) + ')';
        }
        if (done == 50)
            totalAt50 = total;
        const QByteArray sum = Megabytes(total) + " (" + SignedMegabytes(total - totalAt50) + ')';
        const QByteArray context =
            Megabytes(clean) + ", " + QByteArray::number(CountOtherEngineHelpers(pid));
        std::printf("%8d  %-15s %-32s%s\n", done, sum.constData(), context.constData(),
                    line.constData());
        std::fflush(stdout);
    }
    child.terminate();
    if (!child.waitForFinished(10000))
        child.kill();
    std::printf("goal: private memory after %d changes within 5 MB of the value after the "
                "first 50: %s (%s MB)\n",
                changes, qAbs(total - totalAt50) <= 5 * 1048576 ? "met" : "missed",
                SignedMegabytes(total - totalAt50).constData());
    return true;
}

int RunChild(const QString& mode, const QString& target, int seconds)
{
    // The parent ends us; this only guards against an orphan.
    QTimer::singleShot((seconds + kWarmUpSeconds + 60) * 1000, qApp, &QCoreApplication::quit);
    auto* profile = new QWebEngineProfile(qApp); // off the record, like a fresh session
    std::unique_ptr<QWidget> window;
    if (mode.startsWith(QLatin1String("--host"))) {
        auto host = std::make_unique<CDeskHostView>(profile, target, QString(), QString());
        host->Refresh();
        window = std::move(host);
    } else {
        auto view = std::make_unique<QWebEngineView>();
        view->setPage(new QWebEnginePage(profile, view.get()));
        view->load(QUrl::fromLocalFile(target));
        window = std::move(view);
    }
    window->resize(kDesktop);
    window->show();
    const int status = QApplication::exec();
    window.reset();
    return status;
}

void Print(const char* name, const CResult& result)
{
    std::printf("%-26s %8.2f%% %8.2f%% %8.2f%% %9.1f MB %9.1f MB %9.1f MB %6d-%d\n", name,
                100 * result.meanCore, 100 * result.medianCore, 100 * result.worstCore,
                result.peakRss / 1048576.0, result.peakPss / 1048576.0,
                result.peakPssMemory / 1048576.0, result.otherHelpersLeast,
                result.otherHelpersMost);
}

QByteArray LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields.mid(0, 3).join(' ') : QByteArrayLiteral("unknown");
}

// "least / median / most" of a figure over the runs.
QByteArray Spread(std::vector<double> values, int decimals, const char* unit)
{
    std::sort(values.begin(), values.end());
    QByteArray text;
    for (double value : {values.front(), Median(values), values.back()})
        text += (text.isEmpty() ? "" : " / ") + QByteArray::number(value, 'f', decimals) + unit;
    return text;
}

// "n/a" where the peer used nothing measurable (a tick is 10 ms).
QByteArray Ratio(double a, double b)
{
    return b > 0 ? QByteArray::number(a / b, 'f', 2) + 'x' : QByteArrayLiteral("n/a");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc >= 4 && qstrncmp(argv[1], "--", 2) == 0;
    // The host's side draws as DeskHost does; the bare view as any view does.
    if (child && qstrcmp(argv[1], "--host") == 0) {
        ChooseHostDrawing();
        ChooseHostMemory();
    }
    CResSchemeHandler::RegisterScheme();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (child)
        return RunChild(arguments.at(1), arguments.at(2), arguments.at(3).toInt());

    const QString builtLibrary = QStringLiteral(GB_PROGRAM_DIR "ReelUtil.dll");
    QTemporaryDir dir;
    CPages pages;
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("curve")) {
        const int changes = arguments.size() > 2 ? arguments.at(2).toInt() : 1000;
        const QString library = arguments.value(3, builtLibrary);
        if (changes < 50 || !MakePages(dir.path(), 1, library, pages)) {
            std::fprintf(stderr, "usage: bench_web curve [changes=1000, at least 50] [library]\n");
            return 1;
        }
        std::printf("%d photos of 1600 x 1200, a change every second with a cross-fade, on a "
                    "%d x %d desktop (%s, %s drawing), library %s\n",
                    kPhotos, kDesktop.width(), kDesktop.height(),
                    qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")),
                    HasGraphicsHardware() ? "hardware" : "software", qPrintable(library));
        if (!MeasureCurve(pages.statePath, changes)) {
            std::fprintf(stderr, "the host ended early\n");
            return 1;
        }
        return 0;
    }

    const int seconds = arguments.size() > 1 ? arguments.at(1).toInt() : 60;
    const int interval = arguments.size() > 2 ? arguments.at(2).toInt() : 10;
    const int runs = arguments.size() > 3 ? arguments.at(3).toInt() : 1;
    const QString otherLibrary = arguments.value(4);
    QTemporaryDir otherDir;
    CPages otherPages;
    if (seconds <= 0 || interval <= 0 || runs <= 0 ||
        !MakePages(dir.path(), interval, builtLibrary, pages) ||
        (!otherLibrary.isEmpty() &&
         !MakePages(otherDir.path(), interval, otherLibrary, otherPages))) {
        std::fprintf(stderr, "usage: bench_web [seconds=60] [interval=10] [runs=1] [library]; "
                             "pages not made\n");
        return 1;
    }
    if (!otherLibrary.isEmpty())
        std::printf("beside the built library, %s\n", qPrintable(otherLibrary));
    std::printf("%d photos of 1600 x 1200, a change every %d s with a cross-fade, on a %d x %d "
                "desktop (%s, host drawing in %s); %d s measured after %d s of warm-up, %d "
                "run(s)\n",
                kPhotos, interval, kDesktop.width(), kDesktop.height(),
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")),
                HasGraphicsHardware() ? "hardware" : "software", seconds, kWarmUpSeconds, runs);
    // Without graphics hardware the host draws in software; what OpenGL,
    // emulated in software, would cost instead is measured too.
    const bool software = !HasGraphicsHardware();
    const QString span = QString::number(seconds);
    const int changes = seconds / interval;
    std::vector<double> perChanges, medians, pssRatios, memoryRatios;
    std::vector<double> otherPerChanges, otherPssRatios;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d, load average %s\n", run, LoadAverage().constData());
        // The host drawing with OpenGL runs on its own afterwards: it keeps
        // a core busy, and beside it the others' CPU time would grow.
        std::vector<CResult> results;
        std::vector<CResult> openGlResults(1);
        std::vector<QStringList> sides = {{QStringLiteral("--host"), pages.statePath, span},
                                          {QStringLiteral("--bare"), pages.stillPage, span}};
        if (!otherLibrary.isEmpty())
            sides.push_back({QStringLiteral("--host"), otherPages.statePath, span});
        if (!Measure(sides, seconds, results) ||
            (software && !Measure({{QStringLiteral("--host-opengl"), pages.statePath, span}},
                                  seconds, openGlResults))) {
            std::fprintf(stderr, "a measured program ended early\n");
            return 1;
        }
        const CResult& host = results.at(0);
        const CResult& bare = results.at(1);
        const CResult& openGl = openGlResults.at(0);
        std::printf("%-26s %9s %9s %9s %12s %12s %12s %8s\n", "", "CPU mean", "median", "worst",
                    "peak RSS", "peak PSS", "of it memory", "others");
        Print("desktop host, slide show", host);
        Print("bare view, still page", bare);
        if (!otherLibrary.isEmpty())
            Print("host, the other library", results.at(2));
        if (software)
            Print("host drawing with OpenGL", openGl);
        std::printf("%-26s %9s %9s %9s %12s %12s %12s\n", "ratio host / bare",
                    Ratio(host.meanCore, bare.meanCore).constData(),
                    Ratio(host.medianCore, bare.medianCore).constData(),
                    Ratio(host.worstCore, bare.worstCore).constData(),
                    Ratio(host.peakRss, bare.peakRss).constData(),
                    Ratio(host.peakPss, bare.peakPss).constData(),
                    Ratio(host.peakPssMemory, bare.peakPssMemory).constData());
        // Between changes nothing runs, so the CPU time of the measurement is
        // the changes' own.
        const double perChange = changes > 0 ? host.cpuSeconds / changes : 0;
        std::printf("CPU per change: %.2f s (%d changes); the bare view used %.2f s in all\n",
                    perChange, changes, bare.cpuSeconds);
        if (software && changes > 0)
            std::printf("CPU per change drawing with OpenGL: %.2f s\n",
                        openGl.cpuSeconds / changes);
        if (!otherLibrary.isEmpty()) {
            const CResult& other = results.at(2);
            otherPerChanges.push_back(changes > 0 ? other.cpuSeconds / changes : 0);
            otherPssRatios.push_back(bare.peakPss > 0 ? double(other.peakPss) / bare.peakPss : 0);
            std::printf("the other library: CPU per change %.2f s, PSS / bare %s\n",
                        otherPerChanges.back(), Ratio(other.peakPss, bare.peakPss).constData());
        }
        perChanges.push_back(perChange);
        medians.push_back(100 * host.medianCore);
        pssRatios.push_back(bare.peakPss > 0 ? double(host.peakPss) / bare.peakPss : 0);
        memoryRatios.push_back(
            bare.peakPssMemory > 0 ? double(host.peakPssMemory) / bare.peakPssMemory : 0);
    }
    std::printf("load average at the end %s\n", LoadAverage().constData());
    std::printf("over %d run(s), least / median / most:\n", runs);
    std::printf("  CPU per change %s; median second %s; PSS host / bare %s; of it in memory %s\n",
                Spread(perChanges, 2, " s").constData(), Spread(medians, 2, "%").constData(),
                Spread(pssRatios, 2, "x").constData(), Spread(memoryRatios, 2, "x").constData());
    if (!otherLibrary.isEmpty())
        std::printf("  the other library: CPU per change %s; PSS host / bare %s\n",
                    Spread(otherPerChanges, 2, " s").constData(),
                    Spread(otherPssRatios, 2, "x").constData());
    std::printf("goals (median run): CPU per change at most 0.3 s: %s; between changes no CPU: "
                "%s; PSS at most 1.2x the bare view: %s\n",
                Median(perChanges) <= 0.3 ? "met" : "missed",
                Median(medians) == 0 ? "met" : "missed",
                Median(pssRatios) <= 1.2 ? "met" : "missed");
    return 0;
}

// The desktop host showing a slide show, against a bare web view showing a
// still page of the same size: CPU time and memory of each process tree
// (the program and its web engine helper processes), measured at the same
// time in the same run (the host drawing with OpenGL after them).
//
//   bench_web [seconds=60] [interval=10] [runs=1] [library]
//   bench_web curve [changes=1000] [photos=10] [library]
//   bench_web scale [library]
//   bench_web wayland [seconds=60] [interval=10] [runs=1]
//
// The sides run as child processes of this program ("--host" and "--bare");
// the platform is whatever QT_QPA_PLATFORM says (offscreen when unset). The
// host draws as DeskHost does (in software without graphics hardware; then
// it is measured drawing with OpenGL too, "--host-opengl"); the bare view as
// any web view does. They run side by side because the proportional set of
// each depends on which other programs map the engine's libraries at the
// time. "curve" runs the host with a change every second and reports the
// private dirty memory of each of its processes every 50 changes; with more
// than ten photos (the same ten JPEGs under other names) a host of ten photos
// runs beside it, so that what every different photo costs shows apart from
// what the machine does meanwhile.
//
// "scale" starts the host on lists of 1,000, 100,000 and 250,000 photos and
// of ten, twice each (the second start finds the files in the system's
// cache): how long after the program's start the first photo shows, and the
// private memory then, against the list of ten.
//
// "wayland" runs the host twice at the same time, each filling its screen:
// as an X11 window ("--host-x11", on the display DISPLAY names) and as a
// layer surface on the desktop layer of a wlroots compositor ("--host-layer",
// through the host's plugin, on WAYLAND_DISPLAY), and compares the two.
// bench-wayland.sh starts both servers for it.
//
// A library (a resource library file, such as ReelUtil.dll built from an
// earlier slide-show script) is measured beside the built one: as a third
// side running at the same time, or in "curve" instead of the built one.
//
// In the same run, for the CPU per change, the peer of a change: a plain
// wallpaper setter (xwallpaper, and feh where installed) started once per
// change with the same photos at the same interval, each on an Xvfb of its
// own ("--peer"); the X server's time is read apart from the setter's.

#include "benchmarks/web/PeerSetter.h"
#include "benchmarks/web/ProcessTree.h"
#include "common/FileUrl.h"
#include "deskhost/CDeskHostView.h"
#include "deskhost/EngineFlags.h"
#include "deskhost/HostDrawing.h"
#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/IDeskHostLauncher.h"
#include "platform/clock/IClock.h"
#include "platform/layershell/LayerShell.h"
#include "platform/layershell/LayerShellProbe.h"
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
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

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
    QString photosDir; // "photo <n>.jpg"
};

// Generates the desktop page and the slide-show page for `photos` photos, as
// the wizard does, and a still page: the same background with the first
// photo where the slide show shows it. Past the first ten the photos are
// links to those ten: different names, which the engine takes for different
// photos, at no cost in disk space.
bool MakePages(const QString& root, int interval, const QString& library, CPages& pages,
               int photos = kPhotos)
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
    for (int i = 0; i < photos; ++i) {
        const QString path = root + QStringLiteral("/photos/photo %1.jpg").arg(i);
        if (i < kPhotos ? !WritePhoto(path, i)
                        : !QFile::link(
                              root + QStringLiteral("/photos/photo %1.jpg").arg(i % kPhotos), path))
            return false;
        doc.m_photos.Add(path.toUtf8(), 1200, 1600);
        doc.m_photos.Next();
    }
    pages.photosDir = root + QStringLiteral("/photos");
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

void EndAll(const std::vector<std::unique_ptr<QProcess>>& children)
{
    for (const auto& child : children) {
        child->terminate();
        if (!child->waitForFinished(10000))
            child->kill();
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the sides at the same time, so that each meets the same machine: the
// engine's libraries are shared with the same other programs, and the
// proportional sets compare. One result per side, then one per process of
// `watched` (running already, such as a peer's X server) over the same time.
bool Measure(const std::vector<QStringList>& sides, int seconds, std::vector<CResult>& results,
             const std::vector<qint64>& watched = {})
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& arguments : sides) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        children.back()->start(QCoreApplication::applicationFilePath(), arguments);
    }
    const auto endAll = [&children] { EndAll(children); };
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
    std::vector<qint64> roots;
    for (const auto& child : children)
        roots.push_back(child->processId());
    roots.insert(roots.end(), watched.begin(), watched.end());
    const size_t count = roots.size();
    results.assign(count, CResult());
    std::vector<CTreeUsage> first(count);
    std::vector<CTreeUsage> last(count);
    std::vector<std::vector<double>> samples(count);
    for (size_t i = 0; i < count; ++i) {
        first[i] = last[i] = ReadTreeUsage(roots[i]);
        results[i].otherHelpersLeast = results[i].otherHelpersMost =
            CountOtherEngineHelpers(roots[i]);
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
            const qint64 pid = roots[i];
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

struct CCurveSide
{
    QByteArray name;
    QString statePath;
};

// The hosts side by side, a change a second: the private dirty memory of each
// process every 50 changes, and how far it moved from the value after the
// first 50. The private clean pages are printed beside it, not counted: they
// are library pages that no other program maps at that moment. With two
// sides the second is measured against the first, the host of ten photos,
// after the last change and at the peak of the run.
bool MeasureCurve(const std::vector<CCurveSide>& sides, int changes)
{
    std::vector<std::unique_ptr<QProcess>> children;
    const auto endAll = [&children] { EndAll(children); };
    for (const CCurveSide& side : sides) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        children.back()->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--host"), side.statePath, QString::number(changes)});
    }
    QElapsedTimer clock;
    clock.start();
    for (const auto& child : children) {
        if (!child->waitForStarted()) {
            endAll();
            return false;
        }
    }
    const size_t count = sides.size();
    std::vector<QHash<qint64, qint64>> at50(count);
    std::vector<qint64> totalAt50(count), total(count), peak(count);
    qint64 peakDifference = 0;
    std::printf("%8s  %-10s %-15s %-32s %s\n", "changes", "side", "dirty MB total",
                "clean MB, other engine helpers", "dirty MB per process (pid role)");
    for (int done = 50; done <= changes; done += 50) {
        // A change a second after the warm-up; the clock keeps the sides in step.
        const qint64 dueAt = (kWarmUpSeconds + done) * 1000LL;
        while (clock.elapsed() < dueAt) {
            for (const auto& child : children) {
                if (child->state() == QProcess::NotRunning) {
                    endAll();
                    return false;
                }
            }
            children.front()->waitForFinished(int(std::min<qint64>(dueAt - clock.elapsed(), 1000)));
        }
        for (size_t i = 0; i < count; ++i) {
            const qint64 pid = children[i]->processId();
            CTreeUsage now = ReadTreeUsage(pid);
            std::sort(
                now.members.begin(), now.members.end(),
                [](const CProcessMemory& a, const CProcessMemory& b) { return a.pid < b.pid; });
            QByteArray line;
            qint64 clean = 0;
            total[i] = 0;
            for (const CProcessMemory& member : now.members) {
                total[i] += member.privateDirtyBytes;
                clean += member.privateCleanBytes;
                if (done == 50)
                    at50[i].insert(member.pid, member.privateDirtyBytes);
                line += "  " + QByteArray::number(member.pid) + ' ' + member.role + ' ' +
                        Megabytes(member.privateDirtyBytes);
                if (at50[i].contains(member.pid))
                    line += " (" +
                            SignedMegabytes(member.privateDirtyBytes - at50[i].value(member.pid)) +
                            ')';
            }
            if (done == 50)
                totalAt50[i] = total[i];
            peak[i] = std::max(peak[i], total[i]);
            const QByteArray sum =
                Megabytes(total[i]) + " (" + SignedMegabytes(total[i] - totalAt50[i]) + ')';
            const QByteArray context =
                Megabytes(clean) + ", " + QByteArray::number(CountOtherEngineHelpers(pid));
            std::printf("%8d  %-10s %-15s %-32s%s\n", done, sides[i].name.constData(),
                        sum.constData(), context.constData(), line.constData());
        }
        if (count > 1)
            peakDifference = std::max(peakDifference, total[1] - total[0]);
        std::fflush(stdout);
    }
    endAll();
    std::printf("goal: private memory after %d changes within 5 MB of the value after the "
                "first 50: %s (%s MB)\n",
                changes, qAbs(total[0] - totalAt50[0]) <= 5 * 1048576 ? "met" : "missed",
                SignedMegabytes(total[0] - totalAt50[0]).constData());
    if (count > 1) {
        const qint64 difference = total[1] - total[0];
        std::printf(
            "goal: %s against %s after %d changes within 10 MB: %s (%s MB); the peak "
            "over the run within 20 MB: %s (%s MB against %s MB, the widest gap "
            "between samples %s MB)\n",
            sides[1].name.constData(), sides[0].name.constData(), changes,
            difference <= 10 * 1048576 ? "met" : "missed", SignedMegabytes(difference).constData(),
            peak[1] - peak[0] <= 20 * 1048576 ? "met" : "missed", Megabytes(peak[1]).constData(),
            Megabytes(peak[0]).constData(), SignedMegabytes(peakDifference).constData());
    }
    return true;
}

QByteArray LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields.mid(0, 3).join(' ') : QByteArrayLiteral("unknown");
}

struct CStart
{
    double firstPhotoSeconds = 0;
    qint64 privateDirty = 0; // of the tree, two seconds after the first photo
};

// Starts the host on `statePath` and times its first photo from the start
// of the program.
bool MeasureStart(const QString& statePath, CStart& start)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--host-first"), statePath, QStringLiteral("60")});
    bool shown = false;
    while (!shown && clock.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        if (child.waitForReadyRead(100))
            shown = child.readAll().contains("shown");
    }
    start.firstPhotoSeconds = clock.elapsed() / 1000.0;
    if (shown) {
        // Whatever the start left to collect is given a moment.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 2000)
            child.waitForFinished(int(2000 - settle.elapsed()));
        start.privateDirty = 0;
        for (const CProcessMemory& member : ReadTreeUsage(child.processId()).members)
            start.privateDirty += member.privateDirtyBytes;
    }
    child.terminate();
    if (!child.waitForFinished(10000))
        child.kill();
    return shown;
}

bool MeasureScale(const QString& library)
{
    // A start's time depends on what else the machine does then: each row
    // has the load average of its moment.
    std::printf("%8s  %-8s %12s %15s %15s  %s\n", "photos", "start", "first photo", "private dirty",
                "against 10", "load average");
    qint64 tenPhotos[2] = {0, 0};
    for (int photos : {kPhotos, 1000, 100000, 250000}) {
        QTemporaryDir dir;
        CPages pages;
        if (!MakePages(dir.path(), 60, library, pages, photos))
            return false;
        for (int round = 0; round < 2; ++round) {
            CStart start;
            if (!MeasureStart(pages.statePath, start)) {
                std::printf("%8d  %-8s no photo within %.1f s\n", photos,
                            round ? "second" : "first", start.firstPhotoSeconds);
                continue;
            }
            if (photos == kPhotos)
                tenPhotos[round] = start.privateDirty;
            std::printf("%8d  %-8s %10.2f s %12s MB %12s MB  %s\n", photos,
                        round ? "second" : "first", start.firstPhotoSeconds,
                        Megabytes(start.privateDirty).constData(),
                        SignedMegabytes(start.privateDirty - tenPhotos[round]).constData(),
                        LoadAverage().constData());
            std::fflush(stdout);
        }
    }
    return true;
}

// Prints "shown" once the slide show's photo is visible, asking the page
// every 20 ms; the parent takes the time.
void ReportFirstPhoto(CDeskHostView& host)
{
    auto* poll = new QTimer(&host);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &host, [&host, poll] {
        if (!host.WebView())
            return;
        host.WebView()->page()->runJavaScript(
            QStringLiteral(
                "(function () {"
                "  var frame = document.getElementsByTagName('iframe')[0];"
                "  var pic = frame && frame.contentDocument ?"
                "      frame.contentDocument.getElementsByName('PicShow')[0] : null;"
                "  return !!pic && pic.complete && pic.naturalWidth > 0 &&"
                "      frame.contentWindow.getComputedStyle(pic).visibility == 'visible';"
                "})()"),
            [poll](const QVariant& shown) {
                if (shown.toBool() && poll->isActive()) {
                    poll->stop();
                    std::printf("shown\n");
                    std::fflush(stdout);
                }
            });
    });
    poll->start();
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
        if (mode == QLatin1String("--host-first"))
            ReportFirstPhoto(*host);
        window = std::move(host);
    } else {
        auto view = std::make_unique<QWebEngineView>();
        view->setPage(new QWebEnginePage(profile, view.get()));
        view->load(QUrl::fromLocalFile(target));
        window = std::move(view);
    }
    if (mode == QLatin1String("--host-x11") || mode == QLatin1String("--host-layer")) {
        // Each fills its screen, as DeskHost's window does; the layer-shell
        // plugin reads the layer when the window is first shown.
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        window->winId();
        if (mode == QLatin1String("--host-layer"))
            window->windowHandle()->setProperty(kLayerProperty, QLatin1String(kBackgroundLayer));
        window->setGeometry(QGuiApplication::primaryScreen()->geometry());
    } else {
        window->resize(kDesktop);
    }
    window->show();
    const int status = QApplication::exec();
    window.reset();
    return status;
}

// The column heads of the lines Print writes.
void PrintHeader()
{
    std::printf("%-26s %9s %9s %9s %12s %12s %12s %8s\n", "", "CPU mean", "median", "worst",
                "peak RSS", "peak PSS", "of it memory", "others");
}

void Print(const char* name, const CResult& result)
{
    std::printf("%-26s %8.2f%% %8.2f%% %8.2f%% %9.1f MB %9.1f MB %9.1f MB %6d-%d\n", name,
                100 * result.meanCore, 100 * result.medianCore, 100 * result.worstCore,
                result.peakRss / 1048576.0, result.peakPss / 1048576.0,
                result.peakPssMemory / 1048576.0, result.otherHelpersLeast,
                result.otherHelpersMost);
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

// The host on X11 and on Wayland side by side, `runs` times: CPU per change,
// the median second (between changes) and the peak PSS of each tree, and
// Wayland's against X11's, with the least, median and most over the runs.
bool MeasureWayland(const CPages& pages, int seconds, int interval, int runs)
{
    const QString span = QString::number(seconds);
    const int changes = seconds / interval;
    std::vector<double> x11PerChange, waylandPerChange, cpuRatios;
    std::vector<double> x11Medians, waylandMedians;
    std::vector<double> x11Pss, waylandPss, pssRatios;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d, load average %s\n", run, LoadAverage().constData());
        std::vector<CResult> results;
        if (!Measure({{QStringLiteral("--host-x11"), pages.statePath, span},
                      {QStringLiteral("--host-layer"), pages.statePath, span}},
                     seconds, results))
            return false;
        const CResult& x11 = results.at(0);
        const CResult& wayland = results.at(1);
        PrintHeader();
        Print("host on X11 (Xvfb)", x11);
        Print("host on Wayland (sway)", wayland);
        x11PerChange.push_back(x11.cpuSeconds / changes);
        waylandPerChange.push_back(wayland.cpuSeconds / changes);
        cpuRatios.push_back(x11.cpuSeconds > 0 ? wayland.cpuSeconds / x11.cpuSeconds : 0);
        x11Medians.push_back(100 * x11.medianCore);
        waylandMedians.push_back(100 * wayland.medianCore);
        x11Pss.push_back(x11.peakPss / 1048576.0);
        waylandPss.push_back(wayland.peakPss / 1048576.0);
        pssRatios.push_back(x11.peakPss > 0 ? double(wayland.peakPss) / x11.peakPss : 0);
        std::printf("CPU per change: X11 %.2f s, Wayland %.2f s (%d changes); wayland / X11: "
                    "CPU %s, PSS %s\n",
                    x11PerChange.back(), waylandPerChange.back(), changes,
                    Ratio(wayland.cpuSeconds, x11.cpuSeconds).constData(),
                    Ratio(wayland.peakPss, x11.peakPss).constData());
    }
    std::printf("load average at the end %s\n", LoadAverage().constData());
    std::printf("over %d run(s), least / median / most:\n", runs);
    std::printf("  CPU per change: X11 %s; Wayland %s; wayland / X11 %s\n",
                Spread(x11PerChange, 2, " s").constData(),
                Spread(waylandPerChange, 2, " s").constData(),
                Spread(cpuRatios, 2, "x").constData());
    std::printf("  median second: X11 %s; Wayland %s\n", Spread(x11Medians, 2, "%").constData(),
                Spread(waylandMedians, 2, "%").constData());
    std::printf("  peak PSS: X11 %s; Wayland %s; wayland / X11 %s\n",
                Spread(x11Pss, 1, " MB").constData(), Spread(waylandPss, 1, " MB").constData(),
                Spread(pssRatios, 2, "x").constData());
    return true;
}

// A wallpaper setter in a loop on its X server, and its figures of each run.
struct CPeer
{
    QString setter;
    CPeerDisplay display;
    std::vector<double> perChanges;       // the setter's processes
    std::vector<double> serverPerChanges; // its X server's
    std::vector<double> ratios;           // host / setter
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The peer's side only starts setters: no window, no engine.
    if (argc >= 7 && qstrcmp(argv[1], "--peer") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        return RunPeerSetter(arguments.at(2), arguments.at(3), arguments.at(4), kPhotos,
                             arguments.at(5).toInt(),
                             arguments.at(6).toInt() + kWarmUpSeconds + 60);
    }
    const bool child = argc >= 4 && qstrncmp(argv[1], "--", 2) == 0;
    // The host's side draws as DeskHost does; the bare view as any view does.
    if (child && qstrcmp(argv[1], "--host-x11") == 0)
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (child && qstrcmp(argv[1], "--host-layer") == 0)
        UseLayerShellPlatform(QStringLiteral(GB_PROGRAM_DIR));
    if (child && qstrcmp(argv[1], "--host-opengl") != 0 && qstrncmp(argv[1], "--host", 6) == 0) {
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
        const int photos = arguments.size() > 3 ? arguments.at(3).toInt() : kPhotos;
        const QString library = arguments.value(4, builtLibrary);
        QTemporaryDir manyDir;
        CPages manyPages;
        if (changes < 50 || photos < kPhotos || !MakePages(dir.path(), 1, library, pages) ||
            (photos > kPhotos && !MakePages(manyDir.path(), 1, library, manyPages, photos))) {
            std::fprintf(stderr, "usage: bench_web curve [changes=1000, at least 50] "
                                 "[photos=10, at least 10] [library]\n");
            return 1;
        }
        std::printf("%d photos of 1600 x 1200 (the first %d under other names), a change every "
                    "second with a cross-fade, on a %d x %d desktop (%s, %s drawing), library "
                    "%s, load average %s\n",
                    photos, kPhotos, kDesktop.width(), kDesktop.height(),
                    qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")),
                    HasGraphicsHardware() ? "hardware" : "software", qPrintable(library),
                    LoadAverage().constData());
        std::vector<CCurveSide> sides = {
            {QByteArray::number(kPhotos) + " photos", pages.statePath}};
        if (photos > kPhotos)
            sides.push_back({QByteArray::number(photos) + " photos", manyPages.statePath});
        if (!MeasureCurve(sides, changes)) {
            std::fprintf(stderr, "the host ended early\n");
            return 1;
        }
        std::printf("load average at the end %s\n", LoadAverage().constData());
        return 0;
    }

    // The slide show's pages alone, for a script that runs the real host on
    // them (bench-covered.sh): prints the state file that shows them.
    if (arguments.size() > 2 && arguments.at(1) == QLatin1String("pages")) {
        const int interval = arguments.size() > 3 ? arguments.at(3).toInt() : 5;
        if (interval < 1 || !MakePages(arguments.at(2), interval, builtLibrary, pages)) {
            std::fprintf(stderr, "usage: bench_web pages FOLDER [interval=5]\n");
            return 1;
        }
        std::printf("%s\n", qPrintable(pages.statePath));
        return 0;
    }

    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("scale")) {
        const QString library = arguments.value(2, builtLibrary);
        std::printf("the host's start on long lists (%s, %s drawing), library %s, load average "
                    "%s\n",
                    qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")),
                    HasGraphicsHardware() ? "hardware" : "software", qPrintable(library),
                    LoadAverage().constData());
        if (!MeasureScale(library)) {
            std::fprintf(stderr, "pages not made\n");
            return 1;
        }
        std::printf("load average at the end %s\n", LoadAverage().constData());
        return 0;
    }

    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("wayland")) {
        const int seconds = arguments.size() > 2 ? arguments.at(2).toInt() : 60;
        const int interval = arguments.size() > 3 ? arguments.at(3).toInt() : 10;
        const int runs = arguments.size() > 4 ? arguments.at(4).toInt() : 1;
        if (seconds < interval || interval <= 0 || runs <= 0 ||
            qEnvironmentVariableIsEmpty("DISPLAY") ||
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
            !MakePages(dir.path(), interval, builtLibrary, pages)) {
            std::fprintf(stderr, "usage: DISPLAY=<X11> WAYLAND_DISPLAY=<wlroots> bench_web wayland "
                                 "[seconds=60] [interval=10] [runs=1] (see bench-wayland.sh); "
                                 "pages not made\n");
            return 1;
        }
        std::printf("%d photos of 1600 x 1200, a change every %d s with a cross-fade, the host "
                    "filling its screen on X11 (%s) and on Wayland (%s) at the same time, "
                    "drawing in %s; %d s measured after %d s of warm-up, %d run(s)\n",
                    kPhotos, interval, qgetenv("DISPLAY").constData(),
                    qgetenv("WAYLAND_DISPLAY").constData(),
                    HasGraphicsHardware() ? "hardware" : "software", seconds, kWarmUpSeconds, runs);
        if (!MeasureWayland(pages, seconds, interval, runs)) {
            std::fprintf(stderr, "a measured program ended early\n");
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
    // The peers' X servers run through all runs; each run reads their time.
    std::vector<std::unique_ptr<CPeer>> peers;
    for (const QString& setter : InstalledPeerSetters()) {
        auto peer = std::make_unique<CPeer>();
        peer->setter = setter;
        QString error;
        if (!StartPeerDisplay(peer->display, kDesktop.width(), kDesktop.height(), &error)) {
            std::fprintf(stderr, "peer %s not measured: %s\n", qPrintable(setter),
                         qPrintable(error));
            continue;
        }
        std::printf("peer: %s on its own Xvfb %s\n", qPrintable(setter),
                    qPrintable(peer->display.display));
        peers.push_back(std::move(peer));
    }
    if (peers.empty())
        std::printf("no peer measured: neither xwallpaper nor feh is installed, or no Xvfb "
                    "started for them\n");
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
        const size_t firstPeer = sides.size();
        std::vector<qint64> servers;
        for (const auto& peer : peers) {
            sides.push_back({QStringLiteral("--peer"), peer->setter, peer->display.display,
                             pages.photosDir, QString::number(interval), span});
            servers.push_back(peer->display.server->processId());
        }
        if (!Measure(sides, seconds, results, servers) ||
            (software && !Measure({{QStringLiteral("--host-opengl"), pages.statePath, span}},
                                  seconds, openGlResults))) {
            std::fprintf(stderr, "a measured program ended early\n");
            return 1;
        }
        const CResult& host = results.at(0);
        const CResult& bare = results.at(1);
        const CResult& openGl = openGlResults.at(0);
        PrintHeader();
        Print("desktop host, slide show", host);
        Print("bare view, still page", bare);
        if (!otherLibrary.isEmpty())
            Print("host, the other library", results.at(2));
        if (software)
            Print("host drawing with OpenGL", openGl);
        for (size_t i = 0; i < peers.size(); ++i) {
            Print(qPrintable(QStringLiteral("peer: %1 loop").arg(peers[i]->setter)),
                  results.at(firstPeer + i));
            Print(qPrintable(QStringLiteral("peer: %1's Xvfb").arg(peers[i]->setter)),
                  results.at(firstPeer + peers.size() + i));
        }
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
        for (size_t i = 0; i < peers.size() && changes > 0; ++i) {
            CPeer& peer = *peers[i];
            const double setter = results.at(firstPeer + i).cpuSeconds / changes;
            const double server = results.at(firstPeer + peers.size() + i).cpuSeconds / changes;
            peer.perChanges.push_back(setter);
            peer.serverPerChanges.push_back(server);
            peer.ratios.push_back(setter > 0 ? perChange / setter : 0);
            std::printf("the peer %s: CPU per change %.3f s (its X server %.3f s); host / "
                        "peer %s\n",
                        qPrintable(peer.setter), setter, server,
                        Ratio(perChange, setter).constData());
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
    for (const auto& peer : peers) {
        if (peer->perChanges.empty())
            continue;
        std::printf("  the peer %s: CPU per change %s (its X server %s); host / peer %s\n",
                    qPrintable(peer->setter), Spread(peer->perChanges, 3, " s").constData(),
                    Spread(peer->serverPerChanges, 3, " s").constData(),
                    Spread(peer->ratios, 2, "x").constData());
        std::printf("goal (median run): a change with its fade at most the %s loop's CPU per "
                    "change: %s\n",
                    qPrintable(peer->setter), Median(peer->ratios) <= 1 ? "met" : "missed");
    }
    std::printf("goals (median run): CPU per change at most 0.3 s: %s; between changes no CPU: "
                "%s; PSS at most 1.2x the bare view: %s\n",
                Median(perChanges) <= 0.3 ? "met" : "missed",
                Median(medians) == 0 ? "met" : "missed",
                Median(pssRatios) <= 1.2 ? "met" : "missed");
    return 0;
}

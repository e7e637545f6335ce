// Fills one folder of 20,000 pictures into the picture tree and compares it
// with the least any tree needs for the same folder: the same enumeration
// into plain text items of a QTreeWidget, added in one batch. See README.md.

#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CImageStrip.h"
#include "wizard/folders/CPictureTree.h"
#include "wizard/resources/ResourceIds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kPictures = 20000;
constexpr int kOthers = 2000;
const QByteArray kMask = "*.jpg;*.gif;*.png";

// Reuses the folder only when it holds exactly kPictures + kOthers files, 22,000 entries, counted
// and not checked by name; any other count means it is emptied and rebuilt. Each file is created
// empty when it is opened for writing.
bool Prepare(const QString& folder)
{
    QDir dir(folder);
    if (dir.exists() &&
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System).size() == kPictures + kOthers)
        return true;
    // A failed removal stops the preparation only if the folder is still there afterwards.
    if (!dir.removeRecursively() && dir.exists())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < kPictures + kOthers; ++i) {
        // For example, i = 42 gives IMG_00042.JPG and i = 20000 gives note_20000.txt. The check in
        // main expects all 20,000 upper-case .JPG names to match the lower-case mask.
        const QString name = i < kPictures
                                 ? QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'))
                                 : QStringLiteral("note_%1.txt").arg(i);
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// min, median and max.
std::vector<double> Figures(std::vector<double> values)
{
    // Sorting works on a copy. rounds is at least one, so the list is never empty. With an even
    // count the upper middle is taken: four values give index 2.
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// The least a tree needs: every name becomes a text item, and all of them go under one folder item
// in a single addChildren call. Returns how many were added.
int FillPlain(QTreeWidget& tree, const QByteArray& path)
{
    auto* folder = new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Folder")));
    QList<QTreeWidgetItem*> items;
    CFileFinder finder(path);
    QByteArray name;
    if (finder.SetMask(kMask, false)) {
        while (finder.Next(name))
            items.append(new QTreeWidgetItem(QStringList(QString::fromUtf8(name))));
    }
    folder->addChildren(items);
    return int(items.size());
}

// Measures the cost of enumerating alone, with no tree at all, as a floor for both fills.
int Enumerate(const QByteArray& path)
{
    CFileFinder finder(path);
    return finder.Count(kMask, false);
}
} // namespace

int main(int argc, char** argv)
{
    // Widgets need a display platform. Offscreen is chosen unless the caller has already set one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/gb-bench-picturetree");
    // A non-numeric rounds argument gives 0 from atoi, which is raised to 1.
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    if (!Prepare(folder)) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(folder));
        return 1;
    }
    const QByteArray path = QFile::encodeName(folder);

    CPictureTree tree;
    tree.SetMask(kMask, QStringLiteral("No Photos Found!"));
    tree.SetImageList(CImageStrip(IDB_PHOTO_IMAGES));
    QTreeWidget plain;

    // Untimed pass: warm caches and check both list the same pictures.
    QTreeWidgetItem* item = tree.AddFolder(path, "Folder");
    // Both counts must equal kPictures, so a fill that drops or adds a file fails here instead of
    // giving misleading times.
    const int ours = tree.FillFolder(item);
    plain.clear();
    const int peer = FillPlain(plain, path);
    if (ours != kPictures || peer != kPictures) {
        std::fprintf(stderr, "listed %d and %d pictures, expected %d\n", ours, peer, kPictures);
        return 1;
    }

    std::vector<double> treeTimes, plainTimes, enumTimes;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        // Removing and re-adding the folder happens before the timer starts, so only FillFolder is
        // measured.
        tree.DeleteAllFolders();
        item = tree.AddFolder(path, "Folder");
        timer.start();
        tree.FillFolder(item);
        treeTimes.push_back(timer.nsecsElapsed() / 1e6);

        // Both trees start empty: emptying them is not part of a fill.
        plain.clear();
        timer.start();
        FillPlain(plain, path);
        plainTimes.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        Enumerate(path);
        enumTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Each vector holds min, median and max in that order, which row prints as ms[0], ms[1] and
    // ms[2].
    const std::vector<double> treeMs = Figures(treeTimes), plainMs = Figures(plainTimes),
                              enumMs = Figures(enumTimes);
    std::printf("pictures           %d (+%d other files), %d rounds\n", kPictures, kOthers, rounds);
    std::printf("                      min    median       max (ms)\n");
    const auto row = [](const char* name, const std::vector<double>& ms) {
        std::printf("%-18s %8.1f  %8.1f  %8.1f\n", name, ms[0], ms[1], ms[2]);
    };
    row("enumeration only", enumMs);
    row("plain QTreeWidget", plainMs);
    row("CPictureTree", treeMs);
    // Each column is divided separately. For example, a median of 30 ms against 25 ms prints 1.20,
    // meaning CPictureTree is slower than the plain tree.
    std::printf("ratio tree/plain   %8.2f  %8.2f  %8.2f (goal: median at most 1.0)\n",
                treeMs[0] / plainMs[0], treeMs[1] / plainMs[1], treeMs[2] / plainMs[2]);
    return 0;
}

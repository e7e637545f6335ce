// Times what the help does on every request, reading and checking the whole
// help file (CHelpFile::Load), against its peer: a plain read of the same file
// into text (QFile::readAll and UTF-8 decoding). Reports the median of each
// and their ratio, and for reference the index built for the help window.

#include "platform/help/CHelpContents.h"
#include "platform/help/CHelpFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class F> double TimeMs(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args[1] : QStringLiteral(GB_HELP_FILE);
    const int rounds = args.size() > 2 ? qMax(1, args[2].toInt()) : 201;

    CHelpFile check;
    QString error;
    if (!check.Load(path, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }

    std::vector<double> load, plain, index;
    int topics = 0;
    qsizetype characters = 0;
    for (int round = 0; round < rounds; ++round) {
        load.push_back(TimeMs([&] {
            CHelpFile file;
            file.Load(path);
            topics = int(file.Topics().size());
        }));
        plain.push_back(TimeMs([&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                characters = QString::fromUtf8(file.readAll()).size();
        }));
        index.push_back(TimeMs([&] { (void)check.BuildIndex(); }));
    }

    std::printf("help file: %s (%lld bytes, %lld characters, %d topics), %d rounds\n",
                qPrintable(path), static_cast<long long>(QFileInfo(path).size()),
                static_cast<long long>(characters), topics, rounds);
    std::printf("CHelpFile::Load   median %8.3f ms\n", Median(load));
    std::printf("plain read        median %8.3f ms\n", Median(plain));
    std::printf("ratio (median)    %8.2fx\n", Median(load) / Median(plain));
    std::printf("BuildIndex        median %8.3f ms\n", Median(index));
    return 0;
}

#include "platform/files/SystemTrees.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr QByteArrayView kTrees[] = {"bin", "boot", "dev",  "etc", "lost+found", "opt", "proc",
                                     "run", "sbin", "snap", "sys", "tmp",        "usr", "var"};

// The first component of an absolute path ("usr" of "/usr/share").
QByteArrayView TopFolder(QByteArrayView path)
{
    if (!path.startsWith('/'))
        return {};
    const QByteArrayView rest = path.sliced(1);
    const qsizetype slash = rest.indexOf('/');
    return slash < 0 ? rest : rest.first(slash);
}

bool IsTreeName(QByteArrayView name)
{
    // lib, lib32, lib64, libx32 and whatever word size comes next.
    if (name.startsWith("lib"))
        return true;
    return std::find(std::begin(kTrees), std::end(kTrees), name) != std::end(kTrees);
}
} // namespace

bool IsSystemTree(QByteArrayView path)
{
    const QByteArrayView top = TopFolder(path);
    return !top.isEmpty() && top.size() + 1 == path.size() && IsTreeName(top);
}

bool IsInSystemTree(QByteArrayView path)
{
    const QByteArrayView top = TopFolder(path);
    return !top.isEmpty() && IsTreeName(top);
}

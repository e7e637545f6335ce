#include "wizard/generation/PageFile.h"

#include "common/RegularFile.h"
#include "wizard/generation/TextHelpers.h"

#include <QFile>

#include <algorithm>

namespace {
constexpr qint64 kChunk = 64 * 1024;
// The spellings of the closing body tag we recognise, in the order they are
// looked for.
const char* const kBodyTags[] = {"</BODY>", "</body>", "</Body>"};
} // namespace

CPathParts SplitPath(const QByteArray& path)
{
    CPathParts parts;
    const qsizetype slash = path.lastIndexOf('/');
    parts.folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf('.');
    parts.base = dot < 0 ? name : name.left(dot);
    parts.ext = dot < 0 ? QByteArray() : name.mid(dot);
    return parts;
}

QByteArray FolderOf(const QByteArray& path)
{
    return path.left(path.lastIndexOf('/') + 1);
}

bool ReadPageText(QFileDevice& file, QByteArray& text)
{
    // Read in pieces and stop at the zero byte or the bound, so that a device
    // that never ends (a wallpaper setting naming /dev/zero) cannot fill the
    // memory.
    text.clear();
    QByteArray chunk;
    for (;;) {
        chunk = file.read(kChunk);
        if (chunk.isEmpty())
            return file.error() == QFileDevice::NoError;
        const qsizetype zero = chunk.indexOf('\0');
        if (zero >= 0) {
            text += chunk.left(zero);
            return true;
        }
        text += chunk;
        if (text.size() > kMaxPageBytes)
            return false;
    }
}

bool ReadPageFile(const QByteArray& path, QByteArray& text)
{
    QFile file(QString::fromUtf8(path));
    return OpenRegularFile(file) && ReadPageText(file, text);
}

bool ReplaceBodyTag(QByteArray& text, const QByteArray& replacement)
{
    for (const char* tag : kBodyTags) {
        if (ReplaceFirst(text, tag, replacement))
            return true;
    }
    return false;
}

bool HasBodyTag(const QByteArray& text)
{
    return std::any_of(std::begin(kBodyTags), std::end(kBodyTags),
                       [&text](const char* tag) { return text.contains(tag); });
}

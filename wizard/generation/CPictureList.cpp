#include "wizard/generation/CPictureList.h"

#include "common/FileUrl.h"
#include "common/RecordField.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/ResourceFormat.h"

#include <algorithm>
#include <cstring>

namespace {
// Room left around each scaled photo inside its box.
constexpr qint64 kBoxMargin = 30;
// Room reserved per photo line: a line with a 60-byte path takes about 130.
constexpr qsizetype kLineEstimate = 160;
// The picture list goes to the file in pieces of about this size, small
// enough to stay in the processor's cache while they are written.
constexpr qsizetype kPieceBytes = 64 * 1024;
} // namespace

CPictureList::CPictureList(const CPhotoDoc& doc, const QByteArray& photoLine)
    : m_doc(doc), m_strPhotoLine(photoLine)
{}

CPictureList::CBox CPictureList::PlaceBox(const CRect& frame, qint32 corner, qint64 height,
                                          qint64 width)
{
    const qint64 frameWidth = qint64(frame.right) - frame.left;
    const qint64 frameHeight = qint64(frame.bottom) - frame.top;
    CBox box{frame.top, frame.left, frameHeight, frameWidth};
    // A photo whose size the preview could not measure has no scale: it
    // gets the whole frame rather than being left out of the show.
    if (height <= 0 || width <= 0)
        return box;
    // A frame under 30 pixels would give a negative scale and a mirrored
    // photo; the smallest photo is then one pixel in its box. A frame of
    // exactly 30 has no room for the photo, and its box is the frame.
    const auto available = [](qint64 size) {
        return size < kBoxMargin ? 1.0 : double(size - kBoxMargin);
    };
    const double scale =
        std::min(available(frameHeight) / double(height), available(frameWidth) / double(width));
    box.width = qint64(double(width) * scale) + kBoxMargin;
    box.height = qint64(double(height) * scale) + kBoxMargin;
    switch (corner) {
    case ID_PIN_TOP_RIGHT:
        box.left += frameWidth - box.width;
        break;
    case ID_PIN_BOTTOM_RIGHT:
        box.left += frameWidth - box.width;
        box.top += frameHeight - box.height;
        break;
    case ID_PIN_BOTTOM_LEFT:
        box.top += frameHeight - box.height;
        break;
    case ID_PIN_CENTER:
        box.left += (frameWidth - box.width) / 2;
        box.top += (frameHeight - box.height) / 2;
        break;
    default:
        break;
    }
    return box;
}

QByteArray CPictureList::Build() const
{
    QByteArray list;
    list.reserve(qsizetype(m_doc.m_photos.GetCount()) * kLineEstimate);
    Write([&list](QByteArrayView piece) {
        list.append(piece);
        return true;
    });
    return list;
}

bool CPictureList::Write(const std::function<bool(QByteArrayView)>& write) const
{
    const CRect frame = m_doc.GetFrameRect();
    const qint32 corner = m_doc.GetPinCorner();

    // The document is read only here, so the list is walked by index instead
    // of with its cursor; the path is joined as the list's GetCurrent joins it.
    const CPhotoList& photos = m_doc.m_photos;
    const int count = photos.GetCount();
    const CFormatText photoLine(m_strPhotoLine);
    // Room for the longest URL of folder + '/' + name, every byte escaped.
    char url[sizeof kFileUrlScheme + 3 * (sizeof PHOTOENTRY::szFolder + sizeof PHOTOENTRY::szName)];
    // Room for the longest line: the longest URL and every number at its widest.
    const qsizetype lineRoom = photoLine.MaxSize({0, QByteArrayView(url, sizeof url), 0, 0, 0, 0});
    // The lines are written through a pointer into one piece of the page,
    // handed over whenever it is full: the text is written out while it is
    // still in the cache, instead of through a buffer of the whole page that
    // the processor must first fetch and then write back.
    QByteArray piece(kPieceBytes + lineRoom, Qt::Uninitialized);
    char* const begin = piece.data();
    char* out = begin;
    // The URL's folder part, kept while the photos come from one folder, as
    // they mostly do: only the name is escaped for each of them. The folder
    // field is compared with the last one up to and with its terminator, so
    // a photo of the same folder is known without searching its field.
    const char* lastFolder = nullptr;
    qsizetype lastFolderBytes = 0;
    char* nameStart = url;
    constexpr int kPrefetchAhead = 8;
    for (int index = 0; index < count; ++index) {
        const PHOTOENTRY& entry = photos.GetAt(index);
        // The records are larger than the texts read from them, too sparse
        // for the processor to fetch ahead by itself: most of the time went
        // into waiting for each record's first bytes. A name or folder often
        // crosses into a second cache line (the records are not aligned to
        // them), and waiting for that one cost as much again: the folder is
        // fetched up to where the last one ended, the name up to 32 bytes.
        if (index + kPrefetchAhead < count) {
            const PHOTOENTRY& ahead = photos.GetAt(index + kPrefetchAhead);
            __builtin_prefetch(ahead.szName);
            __builtin_prefetch(ahead.szName + 31);
            __builtin_prefetch(ahead.szFolder);
            __builtin_prefetch(ahead.szFolder + lastFolderBytes);
            __builtin_prefetch(&ahead.nHeight);
        }
        if (lastFolder == nullptr ||
            std::memcmp(entry.szFolder, lastFolder, lastFolderBytes) != 0) {
            const QByteArrayView folder = FieldView(entry.szFolder);
            nameStart = WriteFileUrl(url, folder);
            if (!folder.isEmpty() && !folder.endsWith('/'))
                *nameStart++ = '/';
            lastFolder = entry.szFolder;
            lastFolderBytes = std::min(folder.size() + 1, qsizetype(sizeof entry.szFolder));
        }
        char* const end = WriteUrlEscapedField(nameStart, entry.szName, sizeof entry.szName);
        const QByteArrayView urlView(url, end - url);
        const CBox box = PlaceBox(frame, corner, entry.nHeight, entry.nWidth);
        out = photoLine.Write(out, {index, urlView, box.top, box.left, box.height, box.width});
        if (out - begin >= kPieceBytes) {
            if (!write(QByteArrayView(begin, out - begin)))
                return false;
            out = begin;
        }
    }
    return out == begin || write(QByteArrayView(begin, out - begin));
}

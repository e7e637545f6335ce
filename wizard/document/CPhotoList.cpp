#include "wizard/document/CPhotoList.h"

#include "common/PathCompare.h"
#include "common/RecordField.h"
#include "wizard/document/CArchive.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {
// A huge page on x86-64 and most others; smaller arrays use the heap as is.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t HugeRounded(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The root folder is stored as "/" and joined without doubling it.
QByteArray FullPath(const PHOTOENTRY& entry)
{
    const QByteArrayView folder = FieldView(entry.szFolder);
    QByteArray path = folder.toByteArray();
    if (!folder.endsWith('/'))
        path += '/';
    return path.append(FieldView(entry.szName));
}
} // namespace

const PHOTOENTRY CPhotoList::kBlankEntry{};

void* AllocateRecords(std::size_t bytes)
{
    if (bytes < kHugePage)
        return ::operator new(bytes);
    void* p = std::aligned_alloc(kHugePage, HugeRounded(bytes));
    if (p == nullptr)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, HugeRounded(bytes), MADV_HUGEPAGE);
#endif
    return p;
}

void FreeRecords(void* p, std::size_t bytes)
{
    if (bytes < kHugePage)
        ::operator delete(p);
    else
        std::free(p);
}

void CPhotoList::HoldBlanks()
{
    const size_t held = m_entries.size();
    m_entries.resize(held + m_nBlank);
    std::memset(static_cast<void*>(m_entries.data() + held), 0, m_nBlank * sizeof(PHOTOENTRY));
    m_nBlank = 0;
}

bool CPhotoList::Next()
{
    if (m_nCursor >= GetCount() - 1)
        return false;
    ++m_nCursor;
    return true;
}

int CPhotoList::GetCurrent(QByteArray& path, qint32& height, qint32& width) const
{
    if (m_nCursor >= 0 && m_nCursor < GetCount()) {
        const PHOTOENTRY& entry = GetAt(m_nCursor);
        path = FullPath(entry);
        height = entry.nHeight;
        width = entry.nWidth;
    }
    return m_nCursor;
}

int CPhotoList::Find(const QByteArray& path) const
{
    const int held = GetHeldCount();
    for (int i = 0; i < held; ++i) {
        if (SamePathIgnoringCase(FullPath(m_entries[size_t(i)]), path))
            return i;
    }
    // The blank records all read alike: the first of them stands for all.
    if (m_nBlank > 0 && SamePathIgnoringCase(FullPath(kBlankEntry), path))
        return held;
    return -1;
}

bool CPhotoList::Remove(const QByteArray& path)
{
    const int index = Find(path);
    if (index < 0)
        return false;
    if (index < GetHeldCount())
        m_entries.erase(m_entries.begin() + index);
    else
        --m_nBlank;
    return true;
}

int CPhotoList::Retain(const std::function<bool(const QByteArray& path)>& keep)
{
    const auto end =
        std::remove_if(m_entries.begin(), m_entries.end(), [&keep](const PHOTOENTRY& entry) {
            return entry.szName[0] == '\0' || !keep(FullPath(entry));
        });
    m_entries.erase(end, m_entries.end());
    m_nBlank = 0;
    m_nCursor = GetCount() - 1;
    return GetCount();
}

int CPhotoList::Add(const QByteArray& path, qint32 height, qint32 width)
{
    const qsizetype slash = path.lastIndexOf('/');
    // A photo in the root folder "/x.jpg" keeps "/" as its folder.
    const QByteArray folder = slash > 0 ? path.left(slash) : path.left(slash + 1);
    const QByteArray name = slash >= 0 ? path.mid(slash + 1) : QByteArray();
    PHOTOENTRY entry;
    if (folder.isEmpty() || name.isEmpty() || !FitsField(folder, sizeof entry.szFolder) ||
        !FitsField(name, sizeof entry.szName))
        return -1;

    StoreField(entry.szName, name);
    StoreField(entry.szFolder, folder);
    entry.nHeight = height;
    entry.nWidth = width;

    // Where the cursor is past the end (entries removed after a walk) the
    // record is appended, and the caller is told where it really went.
    int position;
    if (m_nBlank > 0 && m_nCursor + 1 >= GetHeldCount())
        HoldBlanks();
    if (m_nCursor < GetCount() - 1) {
        position = m_nCursor + 1;
        m_entries.insert(m_entries.begin() + position, entry);
    } else {
        position = GetCount();
        m_entries.push_back(entry);
    }
    return position;
}

bool CPhotoList::Serialize(CArchive& archive)
{
    constexpr qint64 kRecordSize = qint64(sizeof(PHOTOENTRY));
    if (!archive.IsLoading()) {
        archive.WriteCount(quint32(GetCount()));
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // The records are the file's bytes: one block, not four writes each.
            archive.WriteBytes(reinterpret_cast<const char*>(m_entries.data()),
                               qint64(m_entries.size()) * kRecordSize);
            static const char zeros[64 * sizeof(PHOTOENTRY)] = {};
            for (quint32 left = m_nBlank; left > 0;) {
                const quint32 block = qMin<quint32>(left, 64);
                archive.WriteBytes(zeros, qint64(block) * kRecordSize);
                left -= block;
            }
        } else {
            for (int i = 0; i < GetCount(); ++i) {
                const PHOTOENTRY& entry = GetAt(i);
                archive.WriteBytes(entry.szName, sizeof(entry.szName));
                archive.WriteBytes(entry.szFolder, sizeof(entry.szFolder));
                archive.WriteInt32(entry.nHeight);
                archive.WriteInt32(entry.nWidth);
            }
        }
        return archive.IsOk();
    }

    m_entries.clear();
    m_nBlank = 0;
    quint32 count;
    if (!archive.ReadCount(count))
        return false;
    if (count > kMaxPhotos) {
        archive.SetFailed();
        return false;
    }
    const auto finish = [this](quint32 first, quint32 end) {
        for (quint32 i = first; i < end; ++i) {
            PHOTOENTRY& entry = m_entries[i];
            if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
                entry.nHeight = qFromLittleEndian(entry.nHeight);
                entry.nWidth = qFromLittleEndian(entry.nWidth);
            }
            // Callers treat both text fields as C strings.
            TerminateField(entry.szName);
            TerminateField(entry.szFolder);
        }
    };
    // Only what the file covers is held: a damaged count far beyond the
    // records must cost neither memory nor time for records that are not
    // there. The file's size is a hint for the room; the reads decide.
    const qint64 covered = (archive.BytesLeft() + kRecordSize - 1) / kRecordSize;
    m_entries.reserve(size_t(qMin<qint64>(count, covered)));
    // Read in blocks, each finished while it is still in the cache: a second
    // pass over 50 MB would fetch every record from memory again. The file's
    // bytes are read over uninitialised memory, not zeroed first.
    constexpr quint32 kBlockRecords = 256;
    quint32 done = 0;
    while (done < count) {
        const quint32 block = qMin(kBlockRecords, count - done);
        m_entries.resize(done + block);
        char* const at = reinterpret_cast<char*>(m_entries.data() + done);
        const qint64 want = qint64(block) * kRecordSize;
        const qint64 got = archive.ReadBytes(at, want);
        if (got < want) {
            // The record the file ends in keeps its bytes, zero-filled after.
            const quint32 ended = quint32((got + kRecordSize - 1) / kRecordSize);
            std::memset(at + got, 0, size_t(qint64(ended) * kRecordSize - got));
            m_entries.resize(done + ended);
            finish(done, done + ended);
            done += ended;
            break;
        }
        finish(done, done + block);
        done += block;
    }
    // The records not covered read as empty (no name or folder, sizes 0), as
    // the list has always read a short file.
    m_nBlank = count - done;
    return archive.IsOk();
}

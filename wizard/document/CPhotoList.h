#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class CArchive;

// Memory for record arrays; large blocks in huge pages where offered.
void* AllocateRecords(std::size_t bytes);
void FreeRecords(void* p, std::size_t bytes);

// One chosen photo: the same 528 bytes in memory and in lastrn.dat.
struct PHOTOENTRY
{
    char szName[260];   // file name, zero-terminated
    char szFolder[260]; // folder without a trailing '/', zero-terminated
    qint32 nHeight;     // as the preview measured it
    qint32 nWidth;
};
static_assert(sizeof(PHOTOENTRY) == 528, "PHOTOENTRY is a 528-byte file record");

// Leaves new records uninitialised where the vector would zero them: a
// loaded list is read straight over them, and zeroing 50 MB first would
// cost as much again as reading it. Large lists live in huge pages where the
// system offers them, so that filling them takes few page faults.
template <class T> struct CUninitializedAllocator : std::allocator<T>
{
    template <class U> struct rebind
    {
        using other = CUninitializedAllocator<U>;
    };
    CUninitializedAllocator() = default;
    template <class U> CUninitializedAllocator(const CUninitializedAllocator<U>&) {}
    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateRecords(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreeRecords(p, n * sizeof(T)); }
};

// The chosen photos in slide-show order, with a cursor (-1: before the first).
class CPhotoList
{
public:
    void Reset() { m_nCursor = -1; }
    // Moves to the next entry; false at the end, leaving the cursor where it is.
    bool Next();
    // The full path and sizes of the entry at the cursor; outputs untouched
    // when the cursor is not on an entry. Returns the cursor.
    int GetCurrent(QByteArray& path, qint32& height, qint32& width) const;
    // Index of the entry whose full path equals `path` ignoring case, or -1.
    int Find(const QByteArray& path) const;
    bool Remove(const QByteArray& path);
    // Keeps, in order, the entries for whose full path `keep` is true and
    // drops the others in one pass; an entry without a name is no photo and
    // goes without asking. The cursor ends on the last entry, as after a
    // walk. Returns the number kept.
    int Retain(const std::function<bool(const QByteArray& path)>& keep);
    // Inserts after the cursor, or appends when the cursor is on or past the
    // last entry; returns the new record's position. -1 when the path cannot
    // be split into a folder and a name that fit their fields.
    int Add(const QByteArray& path, qint32 height, qint32 width);
    bool Serialize(CArchive& archive);

    int GetCount() const { return int(m_entries.size() + m_nBlank); }
    int GetCursor() const { return m_nCursor; }
    const PHOTOENTRY& GetAt(int index) const
    {
        return size_t(index) < m_entries.size() ? m_entries[size_t(index)] : kBlankEntry;
    }
    // How many records the list holds in memory: a short file's uncovered
    // records are counted, not held, so a damaged count costs no more than
    // the file's bytes.
    int GetHeldCount() const { return int(m_entries.size()); }

    // Counts above this are treated as a damaged file, not allocated: far more
    // photos than any slide show holds, and still a bounded allocation.
    static constexpr quint32 kMaxPhotos = 1u << 18;
    // What a record the file does not cover reads as.
    static const PHOTOENTRY kBlankEntry;

private:
    // Turns the uncovered records into held ones, for an insertion among them.
    void HoldBlanks();

    std::vector<PHOTOENTRY, CUninitializedAllocator<PHOTOENTRY>> m_entries;
    // Empty records after m_entries: those a short file's count claims but
    // its bytes do not cover.
    quint32 m_nBlank = 0;
    int m_nCursor = 0;
};

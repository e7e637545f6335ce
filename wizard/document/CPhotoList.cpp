#include "CPhotoList.h"

#include "CArchive.h"

#include <QString>
#include <QtEndian>

#include <cstring>

namespace {
constexpr qsizetype kFieldSize = qsizetype(sizeof(PHOTOENTRY::szName));

// A field read from a file may lack its zero; it never reaches past its width.
QByteArray FieldText(const char (&field)[260])
{
    return QByteArray(field, qsizetype(qstrnlen(field, sizeof(field))));
}

QByteArray FullPath(const PHOTOENTRY& entry)
{
    return FieldText(entry.szFolder) + '/' + FieldText(entry.szName);
}

// Callers treat both text fields as C strings, so a field without its zero
// gets one in its last byte; fields that have one keep every byte.
void TerminateFields(PHOTOENTRY& entry)
{
    if (std::memchr(entry.szName, 0, sizeof(entry.szName)) == nullptr)
        entry.szName[sizeof(entry.szName) - 1] = '\0';
    if (std::memchr(entry.szFolder, 0, sizeof(entry.szFolder)) == nullptr)
        entry.szFolder[sizeof(entry.szFolder) - 1] = '\0';
}
} // namespace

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
        const PHOTOENTRY& entry = m_entries[size_t(m_nCursor)];
        path = FullPath(entry);
        height = entry.nHeight;
        width = entry.nWidth;
    }
    return m_nCursor;
}

int CPhotoList::Find(const QByteArray& path) const
{
    const QString wanted = QString::fromUtf8(path);
    for (int i = 0; i < GetCount(); ++i) {
        const QString candidate = QString::fromUtf8(FullPath(m_entries[size_t(i)]));
        if (QString::compare(candidate, wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool CPhotoList::Remove(const QByteArray& path)
{
    const int index = Find(path);
    if (index < 0)
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

int CPhotoList::Add(const QByteArray& path, qint32 height, qint32 width)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray();
    const QByteArray name = slash >= 0 ? path.mid(slash + 1) : QByteArray();
    if (folder.isEmpty() || name.isEmpty() || folder.size() >= kFieldSize ||
        name.size() >= kFieldSize)
        return -1;

    PHOTOENTRY entry;
    std::memset(&entry, 0, sizeof(entry));
    std::memcpy(entry.szName, name.constData(), size_t(name.size()));
    std::memcpy(entry.szFolder, folder.constData(), size_t(folder.size()));
    entry.nHeight = height;
    entry.nWidth = width;

    // Where the cursor is past the end (entries removed after a walk) the
    // record is appended, and the caller is told where it really went.
    int position;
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
    if (!archive.IsLoading()) {
        archive.WriteCount(quint32(m_entries.size()));
        for (const PHOTOENTRY& entry : m_entries) {
            archive.WriteBytes(entry.szName, sizeof(entry.szName));
            archive.WriteBytes(entry.szFolder, sizeof(entry.szFolder));
            archive.WriteInt32(entry.nHeight);
            archive.WriteInt32(entry.nWidth);
        }
        return archive.IsOk();
    }

    m_entries.clear();
    quint32 count;
    if (!archive.ReadCount(count))
        return false;
    if (count > kMaxPhotos) {
        archive.SetFailed();
        return false;
    }
    // Records the file does not cover stay zero-filled: an empty name and
    // folder and sizes 0, as the list has always read a short file.
    PHOTOENTRY zero;
    std::memset(&zero, 0, sizeof(zero));
    m_entries.assign(count, zero);
    archive.ReadBytes(reinterpret_cast<char*>(m_entries.data()),
                      qint64(count) * qint64(sizeof(PHOTOENTRY)));
    for (PHOTOENTRY& entry : m_entries) {
        entry.nHeight = qFromLittleEndian(entry.nHeight);
        entry.nWidth = qFromLittleEndian(entry.nWidth);
        TerminateFields(entry);
    }
    return archive.IsOk();
}

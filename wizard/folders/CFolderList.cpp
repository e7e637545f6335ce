#include "wizard/folders/CFolderList.h"

#include "common/Failure.h"
#include "common/PathCompare.h"
#include "common/RecordField.h"
#include "common/SaveFile.h"
#include "wizard/document/CArchive.h"
#include "wizard/folders/FoldersLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
// The longest front part of `text` of at most `maxBytes` bytes that does not
// end inside a UTF-8 character; text from the first zero byte on is dropped.
QByteArray CutToBytes(const QByteArray& text, int maxBytes)
{
    const int zero = text.indexOf('\0');
    QByteArray cut = zero >= 0 ? text.left(zero) : text;
    if (cut.size() <= maxBytes)
        return cut;
    // Step back over continuation bytes (10xxxxxx) to the start of the
    // character that would be split, and cut before it. A character has at
    // most three of them; a longer run is not UTF-8 and is cut where it is.
    const auto isContinuation = [&cut](int i) {
        return (static_cast<unsigned char>(cut[i]) & 0xC0) == 0x80;
    };
    int end = maxBytes;
    while (end > 0 && maxBytes - end < 3 && isContinuation(end))
        --end;
    if (isContinuation(end))
        end = maxBytes;
    return cut.left(end);
}

// False when the path cannot be stored so that it reads back as itself.
bool PathFits(const QByteArray& path)
{
    return FitsField(path, FolderRecord::kPathWidth);
}

FolderRecord MakeRecord(const QByteArray& path, const QByteArray& name, quint32 item)
{
    FolderRecord record;
    std::memset(&record, 0, sizeof record);
    StoreField(record.path, path);
    StoreField(record.name, CutToBytes(name, FolderRecord::kNameWidth - 1));
    record.item = item;
    return record;
}

FolderRecord ZeroRecord()
{
    FolderRecord record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// Leaves the failed step in the journal before it reports it.
bool Fail(const char* step, const QString& path, const QString& reason, QString* error)
{
    qCWarning(lcFolders).noquote() << step << path + QLatin1Char(':') << reason;
    return ::Fail(error, reason);
}

bool FailLoad(const QString& path, const char* reason, QString* error)
{
    return Fail("Cannot read the folder list", path, QLatin1String(reason), error);
}
} // namespace

bool CFolderList::Load(const QString& filePath, QString* error)
{
    m_filePath = filePath;
    m_records.clear();
    m_nCursor = 0;

    // Only a regular file: opening a FIFO or a device would wait forever.
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return FailLoad(filePath, "not a regular file that can be read", error);
    CArchive archive(file, CArchive::Load);

    quint32 count = 0;
    if (!archive.ReadUInt32(count))
        return FailLoad(filePath, "the file ends before its record count", error);
    if (count > kMaxRecords)
        return FailLoad(filePath, "the record count is beyond any real list", error);
    m_records.fill(ZeroRecord(), int(count));

    quint32 stored = 0;
    // The file ends inside the second count: the N empty records stay.
    if (!archive.ReadCount(stored))
        return FailLoad(filePath, "the file ends before its record count", error);
    if (stored > kMaxRecords) {
        m_records.clear();
        return FailLoad(filePath, "the record count is beyond any real list", error);
    }
    // A short file keeps the records its bytes reach, the last one's missing
    // bytes zero; records it holds no byte of are not made up: a count taken
    // at its word would fill the tree with unnamed folders, and cost memory
    // and time, for records that are not there.
    const qint64 recordSize = qint64(sizeof(FolderRecord));
    const qint64 reached = (archive.BytesLeft() + recordSize - 1) / recordSize;
    m_records.fill(ZeroRecord(), int(qMin(qint64(stored), reached)));
    // The records are read straight into the list, which has the file's layout.
    archive.ReadBytes(reinterpret_cast<char*>(m_records.data()), m_records.size() * recordSize);
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (FolderRecord& record : m_records)
            record.item = qFromLittleEndian(record.item);
    }
    m_bModified = false;
    return true;
}

bool CFolderList::Save(QString* error)
{
    if (!m_bModified)
        return true;
    QString reason;
    const bool saved = SaveFileReplacing(
        m_filePath,
        [this](QIODevice& file) {
            CArchive archive(file, CArchive::Store);
            const auto count = quint32(m_records.size());
            archive.WriteUInt32(count);
            archive.WriteCount(count);
            if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
                archive.WriteBytes(reinterpret_cast<const char*>(m_records.constData()),
                                   qint64(count) * qint64(sizeof(FolderRecord)));
            } else {
                for (FolderRecord record : m_records) {
                    record.item = qToLittleEndian(record.item);
                    archive.WriteBytes(reinterpret_cast<const char*>(&record), sizeof record);
                }
            }
            return archive.Flush();
        },
        &reason);
    if (!saved)
        return Fail("Cannot save the folder list", m_filePath, reason, error);
    m_bModified = false;
    return true;
}

bool CFolderList::Next()
{
    if (m_nCursor < m_records.size() - 1) {
        ++m_nCursor;
        return true;
    }
    return false;
}

int CFolderList::GetCurrent(QByteArray& path, QByteArray& name, quint32& item) const
{
    if (m_nCursor >= 0 && m_nCursor < m_records.size()) {
        const FolderRecord& record = m_records.at(m_nCursor);
        path = FieldText(record.path);
        name = FieldText(record.name);
        item = record.item;
    }
    return m_nCursor;
}

int CFolderList::SetCurrent(const QByteArray& path, const QByteArray& name, quint32 item)
{
    return SetAt(m_nCursor, path, name, item);
}

int CFolderList::SetAt(int index, const QByteArray& path, const QByteArray& name, quint32 item)
{
    if (index < 0 || index >= m_records.size() || !PathFits(path))
        return -1;
    m_records[index] = MakeRecord(path, name, item);
    m_bModified = true;
    return index;
}

int CFolderList::Add(const QByteArray& path, const QByteArray& name, quint32 item)
{
    if (!PathFits(path) || quint32(m_records.size()) >= kMaxRecords)
        return -1;
    m_records.append(MakeRecord(path, name, item));
    m_bModified = true;
    return m_records.size() - 1;
}

int CFolderList::FindPath(const QByteArray& path) const
{
    for (int i = 0; i < m_records.size(); ++i) {
        const FolderRecord& record = m_records.at(i);
        if (SamePathIgnoringCase(FieldView(record.path), path))
            return i;
    }
    return -1;
}

bool CFolderList::SeekPath(const QByteArray& path)
{
    const int index = FindPath(path);
    if (index < 0)
        return false;
    m_nCursor = index;
    return true;
}

bool CFolderList::RemovePath(const QByteArray& path)
{
    const int index = FindPath(path);
    if (index < 0)
        return false;
    m_records.remove(index);
    m_bModified = true;
    return true;
}

int CFolderList::RemoveIf(const std::function<bool(const FolderRecord& record)>& remove)
{
    const auto kept = std::remove_if(m_records.begin(), m_records.end(), remove);
    const int removed = int(m_records.end() - kept);
    m_records.erase(kept, m_records.end());
    m_nCursor = m_records.size() - 1;
    if (removed > 0)
        m_bModified = true;
    return removed;
}

void CFolderList::Assign(const CFolderList& other)
{
    m_records = other.m_records;
    m_filePath = other.m_filePath;
    m_bModified = other.m_bModified;
    m_nCursor = 0;
}

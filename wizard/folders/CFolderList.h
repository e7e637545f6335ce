#pragma once

#include "wizard/folders/FolderRecord.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// An ordered list of picture folders with the file it lives in and a modified
// flag that tells the owner whether Save has anything to write. Callers walk
// GetEntries(); the cursor (Reset, then Next until false, GetCurrent inside)
// serves those that step through the list one record at a time.
//
// File layout: the record count as 32 bits, the count again in the archive
// count encoding (16 bits, or FF FF and 32 bits from 65535 up), then the
// 324-byte records in one piece. Nothing before, nothing after.
//
// Paths are bytes (UTF-8 on this system) and compared without regard to
// letter case. A path of 260 bytes or more, or one holding a zero byte, does
// not fit the record and is refused (Add, SetAt and SetCurrent return -1 and
// change nothing); a display name longer than 59 bytes is cut there, on a UTF-8
// character boundary, since a shorter label still names the same folder.
class CFolderList
{
public:
    // A file claiming more records than this is taken as damaged, not as an
    // order to allocate: 262,144 records are 85 MB, far beyond any real list.
    static constexpr quint32 kMaxRecords = 65536u * 4u;

    CFolderList() = default;

    // Remembers the path, empties the list and reads the file. True when the
    // file could be opened and both counts read; a file shorter than its
    // counts promise keeps the records its bytes reach, the missing bytes of
    // the last one zero. A count above kMaxRecords makes the file unreadable:
    // false, and the list stays empty.
    // `error`, when given, says why the file could not be read.
    bool Load(const QString& filePath, QString* error = nullptr);
    // Names the file that Save writes, without reading it: the list then
    // replaces whatever the file held (the installer's first lists).
    void SetFilePath(const QString& filePath) { m_filePath = filePath; }
    // Writes the list to the remembered path when it was modified, through a
    // temporary file renamed over the old one, so an interrupted save leaves
    // the previous list intact. True when nothing needed writing or all of
    // it was written; false keeps the modified flag set and, when `error` is
    // given, says why.
    bool Save(QString* error = nullptr);

    int GetCount() const { return m_records.size(); }
    // Cursor before the first record.
    void Reset() { m_nCursor = -1; }
    // Moves to the next record; false (cursor unchanged) at the last one.
    bool Next();
    // Copies the record under the cursor out and returns the cursor; copies
    // nothing when the cursor is outside the list.
    int GetCurrent(QByteArray& path, QByteArray& name, quint32& item) const;
    // Overwrites the record under the cursor and returns the cursor; -1 and
    // no change when the cursor is outside the list or the path does not fit.
    int SetCurrent(const QByteArray& path, const QByteArray& name, quint32 item);
    // Overwrites the record at `index` like SetCurrent, leaving the cursor.
    int SetAt(int index, const QByteArray& path, const QByteArray& name, quint32 item);
    // Appends a record and returns its index; -1 when the path does not fit
    // or the list already holds kMaxRecords (it could not be read back).
    int Add(const QByteArray& path, const QByteArray& name, quint32 item);
    // Index of the first record with this path (letter case ignored), or -1.
    int FindPath(const QByteArray& path) const;
    // FindPath; on success the cursor moves to that record.
    bool SeekPath(const QByteArray& path);
    // Removes the first record with this path, keeping the order of the rest.
    bool RemovePath(const QByteArray& path);
    // Removes, in one pass, every record for which `remove` is true, keeping
    // the order of the rest, and returns how many went. The cursor ends on
    // the last record, as after a walk.
    int RemoveIf(const std::function<bool(const FolderRecord& record)>& remove);
    // Becomes a copy of `other`: records, file path and modified flag; cursor 0.
    void Assign(const CFolderList& other);

    QString GetFilePath() const { return m_filePath; }
    bool IsModified() const { return m_bModified; }
    int GetCursor() const { return m_nCursor; }
    const FolderRecord& At(int index) const { return m_records.at(index); }
    const QVector<FolderRecord>& GetEntries() const { return m_records; }

private:
    QVector<FolderRecord> m_records;
    QString m_filePath;
    int m_nCursor = 0;
    bool m_bModified = false;
};

#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The byte form of the program's data files: little-endian integers, counts
// (16-bit, or 0xFFFF and 32-bit) and length-prefixed 8-bit strings, through a
// 4096-byte buffer. Errors do not throw: the first one marks the archive
// failed, every later call then fails too, and IsOk() tells the caller.
class CArchive
{
public:
    enum Mode
    {
        Load,
        Store
    };

    CArchive(QIODevice& device, Mode mode);
    ~CArchive(); // flushes a storing archive

    bool IsLoading() const { return m_mode == Load; }
    bool IsOk() const { return m_bOk; }

    // Storing.
    void WriteByte(quint8 value);
    void WriteUInt16(quint16 value);
    void WriteInt32(qint32 value);
    void WriteUInt32(quint32 value);
    void WriteCount(quint32 count);
    void WriteString(const QByteArray& text);
    void WriteBytes(const char* data, qint64 size);
    // Writes out the buffer; false when the device refused any byte.
    bool Flush();

    // Loading; each returns false once the archive has failed.
    bool ReadByte(quint8& value);
    bool ReadUInt16(quint16& value);
    bool ReadInt32(qint32& value);
    bool ReadUInt32(quint32& value);
    bool ReadCount(quint32& count);
    // Every stored form of a string; the text ends at its first zero character.
    bool ReadString(QByteArray& text);
    // Reads up to `size` bytes; returns how many arrived. A short read is not
    // an error: callers that need every byte use ReadExact.
    qint64 ReadBytes(char* data, qint64 size);
    bool ReadExact(char* data, qint64 size);

    // Bytes not yet read from a loading archive's device, buffer included.
    qint64 BytesLeft() const;

    // Marks the archive failed for a fault its caller found in the data (a
    // wrong magic number, a count that cannot be held).
    void SetFailed() { m_bOk = false; }

    static constexpr int kBufferSize = 4096;

private:
    // Every integer of the files is little-endian whatever its width; a
    // short read fails the archive as ReadExact does.
    template <class T> void WriteLittleEndian(T value);
    template <class T> bool ReadLittleEndian(T& value);
    bool Fill();
    bool ReadLength(quint64& length, bool& bWide);

    QIODevice& m_device;
    Mode m_mode;
    bool m_bOk = true;
    QByteArray m_buffer;
    int m_nPos = 0; // read position in the buffer
};

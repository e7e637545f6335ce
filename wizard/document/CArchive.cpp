/*
 * Reads or writes a data file's bytes through one buffer of at most kBufferSize bytes. Typed
 * writes go through WriteLittleEndian to WriteBytes, which gathers bytes until Flush hands them to
 * the device; the destructor flushes whatever is left. Typed reads go through ReadLittleEndian and
 * ReadExact to ReadBytes, which refills the buffer with Fill and tracks the next unread byte in
 * m_nPos. All calls share m_bOk: once it is cleared, writes do nothing and reads return false.
 * Counts and string lengths use growing prefixes, where an all-ones value announces the wider
 * form.
 */
#include "wizard/document/CArchive.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <cstring>

CArchive::CArchive(QIODevice& device, Mode mode) : m_device(device), m_mode(mode)
{
    // Reserving the full size up front means appends below kBufferSize never reallocate.
    m_buffer.reserve(kBufferSize);
}

CArchive::~CArchive()
{
    // The destructor discards Flush's result, so a caller that needs to know whether the write
    // worked calls Flush itself first.
    if (m_mode == Store)
        Flush();
}

void CArchive::WriteBytes(const char* data, qint64 size)
{
    if (!m_bOk || m_mode != Store || size <= 0)
        return;
    // Example: 4000 bytes buffered plus 96 new ones fill the buffer to exactly 4096, and it is
    // flushed at once.
    if (m_buffer.size() + size <= kBufferSize) {
        m_buffer.append(data, qsizetype(size));
        if (m_buffer.size() == kBufferSize)
            Flush();
        return;
    }
    // A block larger than what the buffer still takes goes out in one piece
    // after the buffered bytes, which keeps the bytes in order without
    // copying it through the buffer.
    if (!Flush())
        return;
    // After the flush the buffer is empty, so a block smaller than the buffer still goes through
    // it.
    if (size < kBufferSize) {
        m_buffer.append(data, qsizetype(size));
        return;
    }
    if (m_device.write(data, size) != size)
        m_bOk = false;
}

bool CArchive::Flush()
{
    if (m_mode != Store)
        return m_bOk;
    // Once the archive has failed, the buffered bytes are dropped rather than written after a gap.
    if (!m_bOk) {
        m_buffer.clear();
        return false;
    }
    if (!m_buffer.isEmpty()) {
        if (m_device.write(m_buffer) != m_buffer.size())
            m_bOk = false;
        m_buffer.clear();
    }
    return m_bOk;
}

template <class T> void CArchive::WriteLittleEndian(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    WriteBytes(bytes, sizeof(T));
}

void CArchive::WriteByte(quint8 value)
{
    WriteLittleEndian(value);
}

void CArchive::WriteUInt16(quint16 value)
{
    WriteLittleEndian(value);
}

void CArchive::WriteInt32(qint32 value)
{
    WriteLittleEndian(value);
}

void CArchive::WriteUInt32(quint32 value)
{
    WriteLittleEndian(value);
}

void CArchive::WriteCount(quint32 count)
{
    // 0xFFFF is the escape marker, so it cannot stand as a plain count. Example: 0xFFFE takes 2
    // bytes, while 0xFFFF takes 6 bytes (the marker, then 32 bits).
    if (count < 0xFFFF) {
        WriteUInt16(quint16(count));
        return;
    }
    WriteUInt16(0xFFFF);
    WriteUInt32(count);
}

void CArchive::WriteString(const QByteArray& text)
{
    const qint64 length = text.size();
    // Example: a length of 300 is written as 0xFF then 300 as 16 bits. A length of 0xFFFE takes
    // the 32-bit form, because ReadLength reads the word 0xFFFE as the wide-string marker.
    if (length < 0xFF) {
        WriteByte(quint8(length));
    } else if (length < 0xFFFE) {
        WriteByte(0xFF);
        WriteUInt16(quint16(length));
    } else if (length < 0xFFFFFFFF) {
        WriteByte(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(quint32(length));
    } else {
        // No reader accepts a string this long; storing it would only make a
        // file that cannot be loaded.
        m_bOk = false;
        return;
    }
    WriteBytes(text.constData(), length);
}

bool CArchive::Fill()
{
    if (m_nPos < m_buffer.size())
        return true;
    // The buffer is grown to its full size for the read, then trimmed to what arrived. A read of 0
    // or -1 bytes leaves the buffer empty and returns false.
    m_buffer.resize(kBufferSize);
    const qint64 got = m_device.read(m_buffer.data(), kBufferSize);
    m_buffer.resize(got > 0 ? qsizetype(got) : 0);
    m_nPos = 0;
    return got > 0;
}

qint64 CArchive::ReadBytes(char* data, qint64 size)
{
    if (!m_bOk || m_mode != Load || size <= 0)
        return 0;
    qint64 done = 0;
    // Bytes already buffered are used first, so that reads stay in file order.
    const qint64 buffered = qMin<qint64>(m_buffer.size() - m_nPos, size);
    if (buffered > 0) {
        std::memcpy(data, m_buffer.constData() + m_nPos, size_t(buffered));
        m_nPos += int(buffered);
        done = buffered;
    }
    // Large blocks are read straight from the device; small ones through the
    // buffer so that field-by-field reading does not cost a call per field.
    while (done < size) {
        const qint64 want = size - done;
        // The device may return fewer bytes than asked for; the loop then asks again for the rest.
        if (want >= kBufferSize) {
            const qint64 got = m_device.read(data + done, want);
            if (got <= 0)
                break;
            done += got;
            continue;
        }
        if (!Fill())
            break;
        const qint64 take = qMin<qint64>(m_buffer.size() - m_nPos, want);
        std::memcpy(data + done, m_buffer.constData() + m_nPos, size_t(take));
        m_nPos += int(take);
        done += take;
    }
    return done;
}

bool CArchive::ReadExact(char* data, qint64 size)
{
    if (!m_bOk)
        return false;
    // qMax makes a request of zero or fewer bytes succeed, since ReadBytes returns 0 for it.
    if (ReadBytes(data, size) != qMax<qint64>(size, 0)) {
        m_bOk = false;
        return false;
    }
    return true;
}

template <class T> bool CArchive::ReadLittleEndian(T& value)
{
    char bytes[sizeof(T)];
    if (!ReadExact(bytes, sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(bytes);
    return true;
}

bool CArchive::ReadByte(quint8& value)
{
    return ReadLittleEndian(value);
}

bool CArchive::ReadUInt16(quint16& value)
{
    return ReadLittleEndian(value);
}

bool CArchive::ReadInt32(qint32& value)
{
    return ReadLittleEndian(value);
}

bool CArchive::ReadUInt32(quint32& value)
{
    return ReadLittleEndian(value);
}

bool CArchive::ReadCount(quint32& count)
{
    quint16 word;
    if (!ReadUInt16(word))
        return false;
    if (word < 0xFFFF) {
        count = word;
        return true;
    }
    return ReadUInt32(count);
}

bool CArchive::ReadLength(quint64& length, bool& bWide)
{
    bWide = false;
    quint8 byte;
    if (!ReadByte(byte))
        return false;
    if (byte < 0xFF) {
        length = byte;
        return true;
    }
    quint16 word;
    if (!ReadUInt16(word))
        return false;
    // The word 0xFFFE marks a UTF-16 string. Its length then starts over with a byte, and bWide
    // tells the caller the length counts 16-bit units.
    if (word == 0xFFFE) {
        bWide = true;
        if (!ReadByte(byte))
            return false;
        if (byte < 0xFF) {
            length = byte;
            return true;
        }
        if (!ReadUInt16(word))
            return false;
    }
    if (word < 0xFFFF) {
        length = word;
        return true;
    }
    quint32 dword;
    if (!ReadUInt32(dword))
        return false;
    if (dword < 0xFFFFFFFF) {
        length = dword;
        return true;
    }
    if (!ReadLittleEndian(length))
        return false;
    // A 64-bit length above 0x7FFFFFFF fails the archive.
    if (length > 0x7FFFFFFF) {
        m_bOk = false;
        return false;
    }
    return true;
}

bool CArchive::ReadString(QByteArray& text)
{
    quint64 length;
    bool bWide;
    if (!ReadLength(length, bWide))
        return false;
    // Example: a wide length of 5 units means 10 bytes.
    const quint64 size = bWide ? length * 2 : length;
    // A damaged length must not make us allocate what the file cannot hold.
    if (size > quint64(BytesLeft())) {
        m_bOk = false;
        return false;
    }
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!ReadExact(bytes.data(), qint64(size)))
        return false;
    if (!bWide) {
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        text = bytes;
        return true;
    }
    // The text is returned as UTF-8, so callers get one byte form whichever encoding was stored.
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    QString wide = decoder.decode(bytes);
    const qsizetype zero = wide.indexOf(QChar(0));
    if (zero >= 0)
        wide.truncate(zero);
    text = wide.toUtf8();
    return true;
}

qint64 CArchive::BytesLeft() const
{
    if (m_mode != Load)
        return 0;
    const qint64 buffered = m_buffer.size() - m_nPos;
    // A sequential device has no size, so only its available bytes count. A negative result is
    // clamped to 0.
    const qint64 device =
        m_device.isSequential() ? m_device.bytesAvailable() : m_device.size() - m_device.pos();
    return buffered + qMax<qint64>(device, 0);
}

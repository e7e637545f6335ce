#pragma once

#include <QByteArray>
#include <QtEndian>

// Builds byte images of data files by hand, so that tests compare the code
// against the layout rather than against its own output.
class ByteWriter
{
public:
    ByteWriter& U8(quint8 value)
    {
        bytes.append(char(value));
        return *this;
    }
    ByteWriter& U16(quint16 value) { return Put(value); }
    ByteWriter& I32(qint32 value) { return Put(value); }
    ByteWriter& U32(quint32 value) { return Put(value); }
    ByteWriter& U64(quint64 value) { return Put(value); }
    ByteWriter& Raw(const QByteArray& data)
    {
        bytes.append(data);
        return *this;
    }

    QByteArray bytes;

private:
    template <typename T> ByteWriter& Put(T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        bytes.append(raw, qsizetype(sizeof(T)));
        return *this;
    }
};

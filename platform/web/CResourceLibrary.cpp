#include "platform/web/CResourceLibrary.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The bundle layout, all numbers big-endian: a header ("qres", version, tree,
// data and names offsets, and from version 3 a flags word), a tree of fixed
// size nodes (node 0 is the root folder), the names (16-bit length, 32-bit
// hash, UTF-16 text) and the data blocks (32-bit size, bytes).
constexpr quint32 kFlagCompressed = 0x01;
constexpr quint32 kFlagDirectory = 0x02;
constexpr quint32 kFlagCompressedZstd = 0x04;

class CBundleReader
{
public:
    explicit CBundleReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool Fits(qint64 offset, qint64 size) const
    {
        return offset >= 0 && size >= 0 && offset <= m_bytes.size() - size;
    }
    quint32 U32(qint64 offset) const
    {
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + offset;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    }
    quint16 U16(qint64 offset) const
    {
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + offset;
        return quint16((p[0] << 8) | p[1]);
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    const QByteArray& m_bytes;
};

bool NameEquals(const CBundleReader& reader, qint64 offset, const QString& name)
{
    if (!reader.Fits(offset, 6))
        return false;
    const quint16 length = reader.U16(offset);
    if (length != name.size() || !reader.Fits(offset + 6, qint64(length) * 2))
        return false;
    for (int i = 0; i < length; ++i) {
        if (reader.U16(offset + 6 + 2 * i) != name.at(i).unicode())
            return false;
    }
    return true;
}

} // namespace

CResourceLibrary::Status CResourceLibrary::Read(const QString& libraryPath, int number,
                                                QByteArray& data)
{
    // Only a regular file: a device or a pipe named in a URL must not be
    // read without end.
    const QFileInfo info(libraryPath);
    if (libraryPath.isEmpty() || !info.isFile() || info.size() > kMaxLibrarySize)
        return Status::NoLibrary;
    QFile file(libraryPath);
    if (!file.open(QIODevice::ReadOnly))
        return Status::NoLibrary;
    const QByteArray bundle = file.read(kMaxLibrarySize + 1);
    if (bundle.size() > kMaxLibrarySize)
        return Status::NoLibrary;
    return ReadFromBundle(bundle, number, data);
}

CResourceLibrary::Status CResourceLibrary::ReadFromBundle(const QByteArray& bundle, int number,
                                                          QByteArray& data)
{
    const CBundleReader reader(bundle);
    if (!reader.Fits(0, 20) || !bundle.startsWith("qres"))
        return Status::NotABundle;
    const quint32 version = reader.U32(4);
    if (version < 1 || version > 3)
        return Status::NotABundle;
    const qint64 tree = reader.U32(8);
    const qint64 dataBase = reader.U32(12);
    const qint64 names = reader.U32(16);
    if (version >= 3 && !reader.Fits(0, 24))
        return Status::NotABundle;
    const qint64 nodeSize = version >= 2 ? 22 : 14;
    if (!reader.Fits(tree, nodeSize) || !reader.Fits(names, 0) || !reader.Fits(dataBase, 0))
        return Status::NotABundle;

    const quint16 rootFlags = reader.U16(tree + 4);
    if (!(rootFlags & kFlagDirectory))
        return Status::NotABundle;
    const qint64 childCount = reader.U32(tree + 6);
    const qint64 firstChild = reader.U32(tree + 10);
    if (!reader.Fits(tree + firstChild * nodeSize, childCount * nodeSize))
        return Status::NotABundle;

    if (number < 0)
        return Status::NoSuchResource;
    const QString name = QString::number(number);
    for (qint64 i = 0; i < childCount; ++i) {
        const qint64 node = tree + (firstChild + i) * nodeSize;
        if (!NameEquals(reader, names + reader.U32(node), name))
            continue;
        const quint16 flags = reader.U16(node + 4);
        if (flags & (kFlagDirectory | kFlagCompressedZstd))
            return Status::NoSuchResource;
        const qint64 block = dataBase + reader.U32(node + 10);
        if (!reader.Fits(block, 4))
            return Status::NotABundle;
        const qint64 size = reader.U32(block);
        if (!reader.Fits(block + 4, size))
            return Status::NotABundle;
        QByteArray bytes = bundle.mid(block + 4, size);
        if (flags & kFlagCompressed) {
            // qUncompress's own format: the unpacked size, then a zlib stream.
            // A size claim beyond the library limit is a damaged entry.
            if (bytes.size() < 4 || CBundleReader(bytes).U32(0) > kMaxLibrarySize)
                return Status::NotABundle;
            bytes = qUncompress(bytes);
            if (bytes.isEmpty())
                return Status::NotABundle;
        }
        data = bytes;
        return Status::Ok;
    }
    return Status::NoSuchResource;
}

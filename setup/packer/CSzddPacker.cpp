/*
 * Builds files in the SZDD packed format. Pack writes the header fields, then hands the data and
 * the output buffer to CLzssWriter, which appends LZSS items directly to that buffer. The writer
 * walks the input once. At each position it greedily takes the longest match it finds on a hash
 * chain of three-byte prefixes, or else a literal, and inserts every position it consumes into the
 * chains so that later positions can refer back to it. A zero flag byte is reserved ahead of each
 * group of eight items, and its bits are set as literals arrive. PackFile reads the whole file
 * into memory, checks its size and name, packs it, and writes through QSaveFile, so the target is
 * replaced only by a complete file.
 */
#include "setup/packer/CSzddPacker.h"

#include "common/Failure.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <vector>

namespace {
constexpr char kSignature[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr int kWindowSize = 4096;
// The expander writes its first byte at this window position.
constexpr int kWindowStart = kWindowSize - 16;
constexpr int kMinMatch = 3;
// Lengths are stored as length minus kMinMatch in four bits, so 18 is the most that fits: 18 - 3 =
// 15.
constexpr int kMaxMatch = 18;
// A match may reach back this far and still find its bytes in the window.
constexpr int kMaxDistance = kWindowSize - 1;
// 15 bits give 32768 chain heads.
constexpr int kHashBits = 15;
// Longer chains find slightly longer matches in highly repetitive data for
// much more time; 48 keeps packing near the speed of the old tool.
constexpr int kMaxChain = 48;

// Packs the three bytes into a 24-bit value, multiplies it by an odd constant modulo 2^32 and
// keeps the top kHashBits bits, which gives a bucket from 0 to 32767.
quint32 Hash3(const unsigned char* p)
{
    const quint32 v = quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Greedy LZSS over hash chains of three-byte prefixes.
class CLzssWriter
{
public:
    // A head of -1 marks an empty bucket. m_prev has one slot per window position, indexed by
    // input position modulo 4096, and holds the previous position that had the same hash.
    CLzssWriter(QByteArrayView data, QByteArray& out)
        : m_data(reinterpret_cast<const unsigned char*>(data.data())), m_size(data.size()),
          m_out(out), m_head(size_t(1) << kHashBits, -1), m_prev(kWindowSize, -1)
    {}

    void Run()
    {
        qsizetype i = 0;
        while (i < m_size) {
            int length = 0;
            qsizetype from = 0;
            FindMatch(i, length, from);
            if (length >= kMinMatch) {
                // Input offset 0 lands at window slot 4080, where the expander starts writing. For
                // example, from = 20 gives (4080 + 20) % 4096 = 4.
                const int position = int((kWindowStart + from) % kWindowSize);
                EmitMatch(position, length);
                // Every covered position is inserted, not only the first, so that later matches
                // can begin inside this run.
                for (int k = 0; k < length; ++k)
                    Insert(i + k);
                i += length;
            } else {
                EmitLiteral(m_data[i]);
                Insert(i);
                ++i;
            }
        }
    }

private:
    void FindMatch(qsizetype i, int& bestLength, qsizetype& bestFrom) const
    {
        // With fewer than three bytes left there is nothing to hash. bestLength stays 0 and Run
        // emits literals for the tail.
        if (m_size - i < kMinMatch)
            return;
        const int limit = int(qMin<qsizetype>(kMaxMatch, m_size - i));
        qsizetype candidate = m_head[Hash3(m_data + i)];
        for (int chain = 0; chain < kMaxChain && candidate >= 0; ++chain) {
            // Chains run from newer to older positions, so once one candidate is too far back,
            // every later one on the chain is too.
            if (i - candidate > kMaxDistance)
                break;
            const unsigned char* a = m_data + candidate;
            const unsigned char* b = m_data + i;
            // A candidate can only beat the best so far if it agrees at index bestLength; any
            // other candidate is skipped without a full compare.
            if (a[bestLength] == b[bestLength] || bestLength == 0) {
                int length = 0;
                while (length < limit && a[length] == b[length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestFrom = candidate;
                    if (length == limit)
                        break;
                }
            }
            const qsizetype older = m_prev[size_t(candidate % kWindowSize)];
            if (older >= candidate)
                break; // the slot was reused by a newer position: the chain ends
            candidate = older;
        }
    }

    // Positions with fewer than three bytes left are not hashed, which matches the check in
    // FindMatch. The new position becomes the head and links to the former head through its m_prev
    // slot.
    void Insert(qsizetype i)
    {
        if (m_size - i < kMinMatch)
            return;
        const quint32 h = Hash3(m_data + i);
        m_prev[size_t(i % kWindowSize)] = m_head[h];
        m_head[h] = i;
    }

    void EmitLiteral(unsigned char byte)
    {
        StartItem();
        // A set bit marks a literal. Bits are used from the lowest upward, one per item of the
        // current group of eight.
        m_out[m_flagAt] = char(m_out[m_flagAt] | (1 << m_items));
        m_out.append(char(byte));
        ++m_items;
    }

    void EmitMatch(int position, int length)
    {
        StartItem();
        m_out.append(char(position & 0xFF));
        // The first byte holds the low eight bits of the position. The second holds the top four
        // position bits in its high nibble and length minus 3 in its low nibble. For example,
        // position 0xFF0 with length 5 gives the bytes 0xF0 and 0xF2.
        m_out.append(char(((position >> 4) & 0xF0) | (length - kMinMatch)));
        ++m_items;
    }

    void StartItem()
    {
        // m_flagAt starts at -1, so the first item also opens a group. The reserved byte is zero,
        // which leaves every match bit clear.
        if (m_items == 8 || m_flagAt < 0) {
            m_flagAt = m_out.size();
            m_out.append('\0');
            m_items = 0;
        }
    }

    const unsigned char* m_data;
    qsizetype m_size;
    QByteArray& m_out;
    std::vector<qsizetype> m_head;
    std::vector<qsizetype> m_prev;
    qsizetype m_flagAt = -1;
    int m_items = 0;
};
} // namespace

QByteArray CSzddPacker::Pack(QByteArrayView data, char lastChar)
{
    QByteArray out;
    // Reserves for the worst case: the header, every byte as a literal, and one flag byte per
    // eight items.
    out.reserve(kHeaderSize + data.size() + data.size() / 8 + 16);
    out.append(kSignature, sizeof kSignature);
    out.append('A');
    out.append(lastChar);
    char length[4];
    // The size is stored as 32 bits, little-endian; PackFile refuses inputs that do not fit.
    qToLittleEndian<quint32>(quint32(data.size()), length);
    out.append(length, sizeof length);
    CLzssWriter(data, out).Run();
    return out;
}

bool CSzddPacker::PackFile(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return Fail(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    if (quint64(data.size()) > 0xFFFFFFFFu)
        return Fail(error, QStringLiteral("%1 is too large to pack").arg(source));
    // Takes the part after the last '/'. With no '/', lastIndexOf gives -1 and the whole path is
    // kept.
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    // An empty name gives an empty result, and a non-ASCII last character encodes to more than one
    // UTF-8 byte; both fail the check below.
    const QByteArray lastChar = name.right(1).toUtf8();
    if (lastChar.size() != 1)
        return Fail(error, QStringLiteral("%1 does not end in a one-byte character").arg(source));
    const QByteArray packed = Pack(data, lastChar.at(0));
    QSaveFile out(target);
    // The target is replaced only if commit succeeds after a full write.
    if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size() || !out.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    return true;
}

QString CSzddPacker::PackedName(const QString& name)
{
    if (name.isEmpty())
        return name;
    return name.left(name.size() - 1) + QLatin1Char('_');
}

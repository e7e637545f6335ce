#include "wizard/generation/ResourceFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {
constexpr qsizetype kMaxDigits = 21; // sign and 20 digits of a 64-bit number
constexpr int kMaxPrecision = 99;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Writes the number at `p`, zero-padded to `precision` digits after any sign,
// and returns the end.
char* WriteNumber(char* p, qint64 number, int precision)
{
    if (precision <= 1)
        return std::to_chars(p, p + kMaxDigits, number).ptr;
    char digits[kMaxDigits];
    const quint64 magnitude = number < 0 ? -quint64(number) : quint64(number);
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    if (number < 0)
        *p++ = '-';
    for (qsizetype pad = precision - (end - digits); pad > 0; --pad)
        *p++ = '0';
    memcpy(p, digits, size_t(end - digits));
    return p + (end - digits);
}
// The pieces between conversions are a few bytes long; a plain loop beats a
// call to memcpy for them.
char* CopyBytes(char* p, QByteArrayView bytes)
{
    if (bytes.size() > 32) {
        memcpy(p, bytes.data(), size_t(bytes.size()));
        return p + bytes.size();
    }
    for (const char c : bytes)
        *p++ = c;
    return p;
}
} // namespace

CFormatText::CFormatText(const QByteArray& format) : m_format(format)
{
    const char* const begin = m_format.constData();
    const qsizetype size = m_format.size();
    qsizetype literalStart = 0;
    qsizetype i = 0;
    auto addPiece = [&](qsizetype literalEnd, char conversion, int precision) {
        m_pieces.push_back({QByteArrayView(begin + literalStart, literalEnd - literalStart),
                            conversion, precision});
    };
    while (i < size) {
        if (begin[i] != '%') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (j < size && begin[j] == '%') {
            // The first '%' ends the literal; the second starts the next one.
            addPiece(j, 0, 0);
            literalStart = i = j + 1;
            continue;
        }
        int precision = 0;
        if (j < size && begin[j] == '.') {
            ++j;
            while (j < size && IsDigit(begin[j])) {
                precision = std::min(precision * 10 + (begin[j] - '0'), kMaxPrecision);
                ++j;
            }
        }
        while (j < size && begin[j] == 'l')
            ++j;
        const char conversion = j < size ? begin[j] : '\0';
        if (conversion == 'd' || conversion == 'i' || conversion == 'u') {
            addPiece(i, 'd', precision);
            literalStart = i = j + 1;
        } else if (conversion == 's') {
            addPiece(i, 's', 0);
            literalStart = i = j + 1;
        } else {
            ++i; // not a conversion we know: it stays in the literal
        }
    }
    addPiece(size, 0, 0);
}

void CFormatText::Append(QByteArray& out, std::initializer_list<CFormatArg> args) const
{
    // Size the output once for the longest result, write it through a
    // pointer, then cut it back: long photo lists are built line by line.
    qsizetype room = m_format.size();
    for (const CFormatArg& arg : args)
        room += arg.IsNumber() ? kMaxDigits + kMaxPrecision : arg.Text().size();
    const qsizetype start = out.size();
    out.resize(start + room);
    char* const base = out.data();
    char* p = base + start;

    auto next = args.begin();
    for (const CPiece& piece : m_pieces) {
        p = CopyBytes(p, piece.literal);
        if (piece.conversion == 0 || next == args.end())
            continue;
        const CFormatArg& arg = *next++;
        if (arg.IsNumber()) {
            p = WriteNumber(p, arg.Number(), piece.conversion == 's' ? 0 : piece.precision);
        } else {
            p = CopyBytes(p, arg.Text());
        }
    }
    out.resize(p - base);
}

QByteArray FormatResource(const QByteArray& format, std::initializer_list<CFormatArg> args)
{
    QByteArray out;
    CFormatText(format).Append(out, args);
    return out;
}

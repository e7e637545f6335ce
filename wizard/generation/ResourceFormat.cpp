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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233"
    "34353637383940414243444546474849505152535455565758596061626364656667"
    "6869707172737475767778798081828384858687888990919293949596979899";

// Writes a number under 10,000 and returns the end. The photo lines are
// made of such numbers (places and sizes on the screen, the index), and
// the general conversion spent more on finding the number's length than on
// its digits.
char* WriteSmallNumber(char* p, unsigned number)
{
    const unsigned high = number / 100;
    const unsigned low = number % 100;
    if (number < 10) {
        *p = char('0' + number);
        return p + 1;
    }
    if (number < 100) {
        memcpy(p, kDigitPairs + 2 * low, 2);
        return p + 2;
    }
    if (number < 1000) {
        *p = char('0' + high);
        memcpy(p + 1, kDigitPairs + 2 * low, 2);
        return p + 3;
    }
    memcpy(p, kDigitPairs + 2 * high, 2);
    memcpy(p + 2, kDigitPairs + 2 * low, 2);
    return p + 4;
}

// Writes the number at `p`, zero-padded to `precision` digits after any sign,
// and returns the end.
char* WriteNumber(char* p, qint64 number, int precision)
{
    if (precision <= 1) {
        if (number >= 0 && number < 10000)
            return WriteSmallNumber(p, unsigned(number));
        return std::to_chars(p, p + kMaxDigits, number).ptr;
    }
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
// The pieces between conversions are a few bytes long: one copy of a fixed
// size, which the compiler turns into two moves, beats a call to memcpy for
// them. The format keeps this many readable bytes after its end, and the
// output room counts them, so a short piece may be copied with what follows it.
constexpr qsizetype kLiteralPad = 32;

char* CopyLiteral(char* p, QByteArrayView bytes)
{
    if (bytes.size() <= kLiteralPad)
        memcpy(p, bytes.data(), size_t(kLiteralPad));
    else
        memcpy(p, bytes.data(), size_t(bytes.size()));
    return p + bytes.size();
}
} // namespace

CFormatText::CFormatText(const QByteArray& format)
    : m_format(format + QByteArray(kLiteralPad, '\0'))
{
    const char* const begin = m_format.constData();
    const qsizetype size = format.size();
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
    // Size the output for the longest result, then cut it back.
    const qsizetype start = out.size();
    out.resize(start + MaxSize(args));
    char* const base = out.data();
    out.resize(Write(base + start, args) - base);
}

qsizetype CFormatText::MaxSize(std::initializer_list<CFormatArg> args) const
{
    qsizetype room = m_format.size();
    for (const CFormatArg& arg : args)
        room += arg.IsNumber() ? kMaxDigits + kMaxPrecision : arg.Text().size();
    return room;
}

char* CFormatText::Write(char* p, std::initializer_list<CFormatArg> args) const
{
    auto next = args.begin();
    for (const CPiece& piece : m_pieces) {
        p = CopyLiteral(p, piece.literal);
        if (piece.conversion == 0 || next == args.end())
            continue;
        const CFormatArg& arg = *next++;
        if (arg.IsNumber()) {
            p = WriteNumber(p, arg.Number(), piece.conversion == 's' ? 0 : piece.precision);
        } else {
            memcpy(p, arg.Text().data(), size_t(arg.Text().size()));
            p += arg.Text().size();
        }
    }
    return p;
}

QByteArray FormatResource(const QByteArray& format, std::initializer_list<CFormatArg> args)
{
    QByteArray out;
    CFormatText(format).Append(out, args);
    return out;
}

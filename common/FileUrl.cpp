#include "common/FileUrl.h"

#include <cstring>

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr qsizetype kSchemeSize = sizeof(kFileUrlScheme) - 1;

constexpr bool IsUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// What each byte becomes in a URL: itself, or '%' and two hex digits.
struct CUrlEscapeTable
{
    struct CEntry
    {
        char bytes[3];
        unsigned char size;
    };
    CEntry entry[256] = {};
    constexpr CUrlEscapeTable()
    {
        for (int c = 0; c < 256; ++c) {
            if (IsUrlSafe(static_cast<unsigned char>(c)))
                entry[c] = {{char(c), 0, 0}, 1};
            else
                entry[c] = {{'%', kHexDigits[c >> 4], kHexDigits[c & 0xF]}, 3};
        }
    }
};
constexpr CUrlEscapeTable kUrlEscape;

// The texts are short (a file name, a folder) and mostly safe bytes: each
// byte is copied or escaped in one pass, which beats finding runs of safe
// bytes and copying each with a call. The output pointer moves by one for a
// safe byte rather than by a size read from the table, which would make each
// byte wait for the last one's lookup. A zero-terminated field is escaped in
// the pass that finds its end.
template <bool kStopAtZero> char* WriteEscaped(char* out, const char* p, const char* end)
{
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p++);
        if (kStopAtZero && c == 0)
            break;
        const CUrlEscapeTable::CEntry& entry = kUrlEscape.entry[c];
        if (entry.size == 1) {
            *out++ = char(c);
            continue;
        }
        std::memcpy(out, entry.bytes, sizeof entry.bytes);
        out += sizeof entry.bytes;
    }
    return out;
}
} // namespace

QByteArray ToFileUrl(QByteArrayView path)
{
    QByteArray url;
    AppendFileUrl(url, path);
    return url;
}

void AppendFileUrl(QByteArray& out, QByteArrayView path)
{
    // Room for the worst case, every byte escaped; cut back to what was used.
    const qsizetype start = out.size();
    out.resize(start + kSchemeSize + path.size() * 3);
    char* const begin = out.data();
    out.resize(WriteFileUrl(begin + start, path) - begin);
}

char* WriteFileUrl(char* out, QByteArrayView path)
{
    if (path.startsWith('/'))
        path = path.sliced(1);
    std::memcpy(out, kFileUrlScheme, kSchemeSize);
    return WriteUrlEscaped(out + kSchemeSize, path);
}

char* WriteUrlEscaped(char* out, QByteArrayView bytes)
{
    return WriteEscaped<false>(out, bytes.data(), bytes.data() + bytes.size());
}

char* WriteUrlEscapedField(char* out, const char* field, qsizetype width)
{
    return WriteEscaped<true>(out, field, field + width);
}

QByteArray UrlEscaped(QByteArrayView bytes)
{
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    out.resize(WriteUrlEscaped(out.data(), bytes) - out.data());
    return out;
}

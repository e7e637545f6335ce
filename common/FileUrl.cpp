#include "common/FileUrl.h"

#include <cstring>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";
constexpr qsizetype kSchemeSize = sizeof(kFileUrlScheme) - 1;

constexpr bool IsUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

struct CUrlSafeTable
{
    bool safe[256] = {};
    constexpr CUrlSafeTable()
    {
        for (int c = 0; c < 256; ++c)
            safe[c] = IsUrlSafe(static_cast<unsigned char>(c));
    }
};
constexpr CUrlSafeTable kUrlSafe;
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
    // Names are mostly safe bytes: each run of them is copied in one piece.
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* safeEnd = p;
        while (safeEnd < end && kUrlSafe.safe[static_cast<unsigned char>(*safeEnd)])
            ++safeEnd;
        std::memcpy(out, p, size_t(safeEnd - p));
        out += safeEnd - p;
        p = safeEnd;
        if (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p++);
            *out++ = '%';
            *out++ = kHexDigits[c >> 4];
            *out++ = kHexDigits[c & 0xF];
        }
    }
    return out;
}

QByteArray UrlEscaped(QByteArrayView bytes)
{
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    out.resize(WriteUrlEscaped(out.data(), bytes) - out.data());
    return out;
}

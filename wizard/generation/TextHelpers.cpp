#include "TextHelpers.h"

#include <cstring>

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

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

void AppendHexByte(QByteArray& out, unsigned value)
{
    out += kHexDigits[(value >> 4) & 0xF];
    out += kHexDigits[value & 0xF];
}

constexpr char kFileScheme[] = "file:///";
constexpr qsizetype kFileSchemeSize = sizeof(kFileScheme) - 1;
} // namespace

bool ReplaceFirst(QByteArray& text, const QByteArray& token, const QByteArray& replacement)
{
    // UTF-8 never puts a lead or ASCII byte inside another character, so a
    // byte search cannot match in the middle of one.
    const qsizetype at = text.indexOf(token);
    if (at < 0)
        return false;
    text.replace(at, token.size(), replacement);
    return true;
}

QByteArray ToHtmlColor(COLORREF color)
{
    QByteArray html("#");
    AppendHexByte(html, color & 0xFF);         // red
    AppendHexByte(html, (color >> 8) & 0xFF);  // green
    AppendHexByte(html, (color >> 16) & 0xFF); // blue
    return html;
}

QByteArray ToFileUrl(const QByteArray& path)
{
    QByteArray url;
    AppendFileUrl(url, path);
    return url;
}

void AppendFileUrl(QByteArray& out, QByteArrayView path)
{
    if (path.startsWith('/'))
        path = path.sliced(1);
    // Room for the worst case, every byte escaped; cut back to what was used.
    const qsizetype start = out.size();
    out.resize(start + kFileSchemeSize + path.size() * 3);
    char* const begin = out.data();
    char* p = begin + start;
    memcpy(p, kFileScheme, kFileSchemeSize);
    p = WriteUrlEscaped(p + kFileSchemeSize, path);
    out.resize(p - begin);
}

char* WriteUrlEscaped(char* out, QByteArrayView bytes)
{
    for (const char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        if (kUrlSafe.safe[c]) {
            *out++ = char(c);
        } else {
            *out++ = '%';
            *out++ = kHexDigits[c >> 4];
            *out++ = kHexDigits[c & 0xF];
        }
    }
    return out;
}

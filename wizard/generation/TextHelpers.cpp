#include "TextHelpers.h"

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

bool IsUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

void AppendHexByte(QByteArray& out, unsigned value)
{
    out += kHexDigits[(value >> 4) & 0xF];
    out += kHexDigits[value & 0xF];
}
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
    const qsizetype skip = path.startsWith('/') ? 1 : 0;
    QByteArray url("file:///");
    url.reserve(url.size() + (path.size() - skip) * 3);
    for (qsizetype i = skip; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsUrlSafe(c)) {
            url += char(c);
        } else {
            url += '%';
            AppendHexByte(url, c);
        }
    }
    return url;
}

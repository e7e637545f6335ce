#include "wizard/generation/TextHelpers.h"

namespace {
const char kHexDigits[] = "0123456789ABCDEF";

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

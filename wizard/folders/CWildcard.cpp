/*
 * Matches file names against one mask pattern, ignoring letter case. The constructor keeps a
 * case-folded copy of every pattern, and for an all-ASCII pattern also a lowered byte copy and a
 * shortcut form. Matches compares lowered bytes when both pattern and name are ASCII, and folded
 * code points otherwise, both through the same backtracking matcher. LowerAscii lets a caller
 * lower a name once for many patterns.
 */
#include "wizard/folders/CWildcard.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace {
bool IsAscii(const char* text, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

char LowerAsciiChar(char c)
{
    // Only A to Z change; every other byte, UTF-8 bytes included, passes through.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Case-folded code points. Bytes that are not UTF-8 become values no
// character folds to (0xDC80 and up, as Python's surrogate escapes), so they
// match only the same bytes.
std::u32string Fold(const QByteArray& text)
{
    std::u32string folded;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    // A single invalid sequence sends the whole text down the byte-by-byte path below.
    if (!decoder.hasError()) {
        for (const uint c : decoded.toUcs4())
            folded.push_back(QChar::toCaseFolded(c));
        return folded;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: a lone byte 0xE9 becomes 0xDCE9, while 'Q' becomes 'q'.
        folded.push_back(byte < 0x80 ? char32_t(LowerAsciiChar(c)) : char32_t(0xDC00 + byte));
    }
    return folded;
}

// Wildcard match with one backtrack point: the last '*' seen takes one more
// character each time the rest fails, which keeps the work near linear.
template <typename T>
bool Match(const T* pattern, qsizetype patternSize, const T* name, qsizetype nameSize)
{
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    // Trace for "a*c" against "abxc": 'a' matches; '*' sets star to 1 and resume to 1; 'c' fails
    // on 'b' and then on 'x', each time resuming one character further; 'c' meets 'c', and the
    // name ends with the pattern used up.
    while (n < nameSize) {
        if (p < patternSize && pattern[p] == T('*')) {
            star = p++;
            resume = n;
        } else if (p < patternSize && (pattern[p] == T('?') || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest of the name.
    while (p < patternSize && pattern[p] == T('*'))
        ++p;
    return p == patternSize;
}
} // namespace

CWildcard::CWildcard(const QByteArray& pattern)
    : m_folded(Fold(pattern)), m_bAscii(IsAscii(pattern.constData(), pattern.size()))
{
    if (!m_bAscii)
        return;
    m_lower = pattern;
    for (char& c : m_lower)
        c = LowerAsciiChar(c);
    // Non-ASCII patterns never reach this point, so they always stay General.
    if (m_lower == "*")
        m_form = Form::Everything;
    else if (m_lower.startsWith('*') && m_lower.indexOf('*', 1) < 0 && !m_lower.contains('?'))
        m_form = Form::Extension;
}

QByteArray CWildcard::LowerAscii(const QByteArray& name)
{
    if (!IsAscii(name.constData(), name.size()))
        return QByteArray();
    qsizetype first = 0;
    while (first < name.size() && !(name[first] >= 'A' && name[first] <= 'Z'))
        ++first;
    if (first == name.size())
        return name;
    QByteArray lowered = name;
    for (qsizetype i = first; i < lowered.size(); ++i)
        lowered[i] = LowerAsciiChar(lowered[i]);
    return lowered;
}

bool CWildcard::Matches(const QByteArray& name) const
{
    return Matches(name, LowerAscii(name));
}

bool CWildcard::Matches(const QByteArray& name, const QByteArray& lowered) const
{
    if (m_form == Form::Everything)
        return true;
    // An ASCII pattern against an ASCII name: bytes, no folding.
    if (m_bAscii && (!lowered.isEmpty() || name.isEmpty())) {
        if (m_form == Form::Extension)
            return lowered.endsWith(QByteArrayView(m_lower).sliced(1));
        return Match(m_lower.constData(), m_lower.size(), lowered.constData(), lowered.size());
    }
    // The name is folded anew on each call; the pattern's folded copy was made once.
    const std::u32string folded = Fold(name);
    return Match(m_folded.data(), qsizetype(m_folded.size()), folded.data(),
                 qsizetype(folded.size()));
}

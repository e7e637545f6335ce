#include "CWildcard.h"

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

char LowerAscii(char c)
{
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
    if (!decoder.hasError()) {
        for (const uint c : decoded.toUcs4())
            folded.push_back(QChar::toCaseFolded(c));
        return folded;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        folded.push_back(byte < 0x80 ? char32_t(LowerAscii(c)) : char32_t(0xDC00 + byte));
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
    while (p < patternSize && pattern[p] == T('*'))
        ++p;
    return p == patternSize;
}
} // namespace

CWildcard::CWildcard(const QByteArray& pattern)
    : m_folded(Fold(pattern)), m_bAscii(IsAscii(pattern.constData(), pattern.size()))
{
    if (m_bAscii) {
        m_lower = pattern;
        for (char& c : m_lower)
            c = LowerAscii(c);
    }
}

bool CWildcard::Matches(const QByteArray& name) const
{
    // File names are at most 255 bytes: an ASCII name is lowered on the
    // stack, which keeps the common case free of allocations.
    if (m_bAscii && name.size() <= 255 && IsAscii(name.constData(), name.size())) {
        char lower[256];
        for (qsizetype i = 0; i < name.size(); ++i)
            lower[i] = LowerAscii(name[i]);
        return Match(m_lower.constData(), m_lower.size(), lower, name.size());
    }
    const std::u32string folded = Fold(name);
    return Match(m_folded.data(), qsizetype(m_folded.size()), folded.data(),
                 qsizetype(folded.size()));
}

#pragma once

#include <QByteArray>

#include <string>

// One pattern of a file mask, matched against file names without regard to
// letter case: '*' stands for any run of characters (dots included), '?' for
// one character, and every other character for itself; brackets and
// backslashes have no special meaning, as in the masks users write.
//
// Names are bytes. Valid UTF-8 is compared by Unicode case folding, so
// "ÄPFEL.JPG" matches "ä*.jpg" whatever the process locale; bytes that are
// not UTF-8 match only themselves (ASCII letters among them still ignore case).
class CWildcard
{
public:
    CWildcard() = default;
    explicit CWildcard(const QByteArray& pattern);

    bool Matches(const QByteArray& name) const;

private:
    QByteArray m_lower;      // the pattern with ASCII letters lowered, when all ASCII
    std::u32string m_folded; // the pattern case-folded, for names that are not ASCII
    bool m_bAscii = true;
};

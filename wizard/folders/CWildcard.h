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
    // Matches for a name given with its ASCII letters already lowered by
    // LowerAscii (empty when the name is not all ASCII), so that a folder's
    // names are lowered once however many patterns try them.
    bool Matches(const QByteArray& name, const QByteArray& lowered) const;

    // `name` with its ASCII letters lowered; empty when `name` is not all
    // ASCII. Shares `name`'s bytes when it has no capital.
    static QByteArray LowerAscii(const QByteArray& name);

private:
    // What the pattern is, so that the common masks skip the general matcher.
    enum class Form
    {
        General,
        Everything, // "*"
        Extension   // '*' and then literal characters only: "*.jpg"
    };

    QByteArray m_lower;      // the pattern with ASCII letters lowered, when all ASCII
    std::u32string m_folded; // the pattern case-folded, for names that are not ASCII
    bool m_bAscii = true;
    Form m_form = Form::General;
};

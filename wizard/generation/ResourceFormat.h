#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

// One value for a conversion of a format text from the string table: a
// number for "%d", "%ld" and "%.2d", bytes for "%s". It only refers to the
// bytes, which must outlive the formatting call.
class CFormatArg
{
public:
    CFormatArg(int number) : m_bNumber(true), m_nNumber(number) {}
    CFormatArg(qint64 number) : m_bNumber(true), m_nNumber(number) {}
    CFormatArg(const QByteArray& text) : m_text(text) {}
    CFormatArg(QByteArrayView text) : m_text(text) {}

    bool IsNumber() const { return m_bNumber; }
    qint64 Number() const { return m_nNumber; }
    QByteArrayView Text() const { return m_text; }

private:
    bool m_bNumber = false;
    qint64 m_nNumber = 0;
    QByteArrayView m_text;
};

// A format text from the string table, read once and then filled any number
// of times. Only what our format texts use is understood: "%d", "%i", "%ld",
// "%lld", "%u", "%s", a precision such as "%.2d" (zero-padded digits) and
// "%%". Unlike printf this cannot read past its arguments: a conversion
// without an argument gives nothing, and anything it does not understand is
// copied as it stands, so an edited format text can spoil a page but never
// the program.
class CFormatText
{
public:
    explicit CFormatText(const QByteArray& format);

    // Appends the text to `out` with its conversions filled from `args` in order.
    void Append(QByteArray& out, std::initializer_list<CFormatArg> args) const;

    // The most bytes Write can produce for arguments of these kinds and sizes.
    qsizetype MaxSize(std::initializer_list<CFormatArg> args) const;
    // Writes the text at `out`, which has room for MaxSize(args), and returns
    // the end: for building many lines in one buffer without a resize each.
    char* Write(char* out, std::initializer_list<CFormatArg> args) const;

private:
    struct CPiece
    {
        QByteArrayView literal; // copied before the conversion
        char conversion;        // 'd', 's', or 0 after the last literal
        int precision;
    };

    QByteArray m_format; // the pieces point into it; padded after its end
    std::vector<CPiece> m_pieces;
};

QByteArray FormatResource(const QByteArray& format, std::initializer_list<CFormatArg> args);

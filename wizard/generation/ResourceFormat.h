#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>

// One value for a conversion of a format text from the string table: a
// number for "%d", "%ld" and "%.2d", bytes for "%s".
class CFormatArg
{
public:
    CFormatArg(int number) : m_bNumber(true), m_nNumber(number) {}
    CFormatArg(qint64 number) : m_bNumber(true), m_nNumber(number) {}
    CFormatArg(const QByteArray& text) : m_text(text) {}

    bool IsNumber() const { return m_bNumber; }
    qint64 Number() const { return m_nNumber; }
    const QByteArray& Text() const { return m_text; }

private:
    bool m_bNumber = false;
    qint64 m_nNumber = 0;
    QByteArray m_text;
};

// Appends `format` to `out` with its conversions filled from `args` in order.
// Only what our format texts use is understood: "%d", "%i", "%ld", "%lld",
// "%u", "%s", a precision such as "%.2d" (zero-padded digits) and "%%".
// Unlike printf this cannot read past its arguments: a conversion without an
// argument gives nothing, and anything it does not understand is copied as it
// stands, so an edited format text can spoil a page but never the program.
void AppendFormatted(QByteArray& out, const QByteArray& format,
                     std::initializer_list<CFormatArg> args);

QByteArray FormatResource(const QByteArray& format, std::initializer_list<CFormatArg> args);

#include "ResourceFormat.h"

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void AppendNumber(QByteArray& out, qint64 number, int precision)
{
    const QByteArray digits = QByteArray::number(number < 0 ? -quint64(number) : quint64(number));
    if (number < 0)
        out += '-';
    for (qsizetype pad = precision - digits.size(); pad > 0; --pad)
        out += '0';
    out += digits;
}

void AppendArg(QByteArray& out, const CFormatArg& arg, int precision)
{
    if (arg.IsNumber())
        AppendNumber(out, arg.Number(), precision);
    else
        out += arg.Text();
}
} // namespace

void AppendFormatted(QByteArray& out, const QByteArray& format,
                     std::initializer_list<CFormatArg> args)
{
    const char* const begin = format.constData();
    const qsizetype size = format.size();
    auto next = args.begin();
    qsizetype i = 0;
    while (i < size) {
        const char* percent = static_cast<const char*>(memchr(begin + i, '%', size_t(size - i)));
        if (!percent) {
            out.append(begin + i, size - i);
            break;
        }
        const qsizetype at = percent - begin;
        out.append(begin + i, at - i);

        qsizetype j = at + 1;
        if (j < size && format[j] == '%') {
            out += '%';
            i = j + 1;
            continue;
        }
        int precision = 0;
        if (j < size && format[j] == '.') {
            ++j;
            while (j < size && IsDigit(format[j]) && precision < 100)
                precision = precision * 10 + (format[j++] - '0');
        }
        while (j < size && format[j] == 'l')
            ++j;
        if (j < size &&
            (format[j] == 'd' || format[j] == 'i' || format[j] == 'u' || format[j] == 's')) {
            if (next != args.end())
                AppendArg(out, *next++, format[j] == 's' ? 0 : precision);
            i = j + 1;
        } else {
            // Not a conversion we know: keep the text as it stands.
            out += '%';
            i = at + 1;
        }
    }
}

QByteArray FormatResource(const QByteArray& format, std::initializer_list<CFormatArg> args)
{
    QByteArray out;
    out.reserve(format.size() + 64);
    AppendFormatted(out, format, args);
    return out;
}

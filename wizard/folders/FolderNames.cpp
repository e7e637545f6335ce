#include "wizard/folders/FolderNames.h"

namespace {
// Splits a name into the text up to its last non-digit and the number after
// it, without leading zeros ("" stands for 0). False when the name has no
// character other than digits.
bool SplitTrailingNumber(const QByteArray& name, QByteArray& stem, QByteArray& number)
{
    int end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end == 0)
        return false;
    stem = name.left(end);
    number = name.mid(end);
    while (number.startsWith('0'))
        number.remove(0, 1);
    return true;
}

// The decimal number one above `number` (digits, "" for 0).
QByteArray Increment(QByteArray number)
{
    int i = number.size() - 1;
    while (i >= 0 && number[i] == '9')
        number[i--] = '0';
    if (i < 0)
        number.prepend('1');
    else
        ++number[i];
    return number;
}
} // namespace

QByteArray CutUtf8(const QByteArray& text, int limit)
{
    if (limit <= 0)
        return QByteArray();
    if (text.size() <= limit)
        return text;
    int end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

QByteArray RaiseTrailingNumber(const QByteArray& name)
{
    QByteArray stem, number;
    if (!SplitTrailingNumber(name, stem, number))
        return name;
    return stem + Increment(number);
}

QByteArray UniqueFolderName(const QByteArray& name,
                            const std::function<bool(const QByteArray&)>& taken)
{
    QByteArray candidate = CutUtf8(name, kMaxFolderNameBytes);
    if (!taken(candidate))
        return candidate;
    QByteArray stem, number;
    if (!SplitTrailingNumber(name, stem, number)) {
        // Digits alone (a folder named "2002") leave no text before a number
        // to raise, and raising the whole would turn one year into another;
        // so a counter follows after a blank ("2002 2", "2002 3"), as a
        // second copy of something is usually numbered.
        stem = name.isEmpty() ? QByteArray() : name + ' ';
        number = "1";
    }
    do {
        number = Increment(number);
        // The stem gives way so that the number always fits the record.
        candidate = CutUtf8(stem, kMaxFolderNameBytes - int(number.size())) + number;
    } while (taken(candidate));
    return candidate;
}

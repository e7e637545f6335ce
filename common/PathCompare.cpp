/*
 * Compares UTF-8 paths two ways: SamePathIgnoringCase decodes both byte strings character by
 * character with DecodeAt and compares case-folded code points, while SameFileOnDisk asks the file
 * system whether two paths reach the same device and inode.
 */
#include "common/PathCompare.h"

#include <QChar>

#include <sys/stat.h>

namespace {
constexpr char32_t kBroken = 0xFFFFFFFF;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point that starts at `at`, and its byte length in `length`; for a
// byte that does not start a valid UTF-8 character (overlong forms, surrogates
// and values past U+10FFFF included) kBroken and a length of one.
char32_t DecodeAt(QByteArrayView text, qsizetype at, qsizetype& length)
{
    const auto byte = [&text](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80)
        return lead;
    qsizetype size;
    char32_t value;
    char32_t smallest;
    // The lead byte's top bits give the sequence length and its payload bits; C3 A9 decodes as
    // size 2, value 3, then (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        size = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return kBroken;
    }
    if (at + size > text.size())
        return kBroken;
    for (qsizetype i = 1; i < size; ++i) {
        if (!IsContinuation(byte(at + i)))
            return kBroken;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms decode below the smallest value their length allows, so C0 80 gives 0 and is
    // rejected.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kBroken;
    length = size;
    return value;
}
} // namespace

bool SamePathIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    if (a == b)
        return true;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        qsizetype lengthA = 0;
        qsizetype lengthB = 0;
        const char32_t ca = DecodeAt(a, i, lengthA);
        const char32_t cb = DecodeAt(b, j, lengthB);
        // A broken byte matches only a broken byte of the same value; each side then moves on by
        // one byte.
        if (ca == kBroken || cb == kBroken) {
            if (ca != cb || a[i] != b[j])
                return false;
        } else if (ca != cb && QChar::toCaseFolded(ca) != QChar::toCaseFolded(cb)) {
            return false;
        }
        // Each side advances by its own length, since case-folded counterparts can differ in byte
        // length: U+212A, three bytes, folds to k, one byte.
        i += lengthA;
        j += lengthB;
    }
    return i == a.size() && j == b.size();
}

bool SameFileOnDisk(QByteArrayView a, QByteArrayView b)
{
    struct stat statA;
    struct stat statB;
    if (a.isEmpty() || b.isEmpty())
        return false;
    // The copies give stat zero-terminated strings; stat follows links.
    const QByteArray pathA = a.toByteArray();
    const QByteArray pathB = b.toByteArray();
    return ::stat(pathA.constData(), &statA) == 0 && ::stat(pathB.constData(), &statB) == 0 &&
           statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

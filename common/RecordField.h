#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstring>

// The fixed text fields of the data files' records (a photo's name and folder,
// a folder's path and display name): at most their width minus one bytes and
// a terminating zero; the bytes after the zero mean nothing. A field read from
// a damaged file may lack its zero, so reading never goes past its width.

template <std::size_t N> QByteArrayView FieldView(const char (&field)[N])
{
    return QByteArrayView(field, qsizetype(qstrnlen(field, N)));
}

template <std::size_t N> QByteArray FieldText(const char (&field)[N])
{
    return FieldView(field).toByteArray();
}

// True when `text` can be stored in a field of `width` bytes so that it reads
// back as itself: shorter than the field and without a zero of its own.
inline bool FitsField(QByteArrayView text, std::size_t width)
{
    return std::size_t(text.size()) < width && !text.contains('\0');
}

// Stores `text`, which FitsField, and zeroes the rest of the field.
template <std::size_t N> void StoreField(char (&field)[N], QByteArrayView text)
{
    Q_ASSERT(FitsField(text, N));
    // An empty view may have no data at all, and memcpy from a null pointer
    // is undefined even for no bytes.
    if (!text.isEmpty())
        std::memcpy(field, text.data(), std::size_t(text.size()));
    std::memset(field + text.size(), 0, N - std::size_t(text.size()));
}

// Gives a field read from a file its terminating zero in the last byte when it
// has none, for callers that use it as a C string; other fields keep every byte.
template <std::size_t N> void TerminateField(char (&field)[N])
{
    // Most fields end in zero bytes: checking the last one spares the search.
    if (field[N - 1] != '\0' && std::memchr(field, 0, N - 1) == nullptr)
        field[N - 1] = '\0';
}

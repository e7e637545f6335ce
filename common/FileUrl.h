#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The file URL of a path: "file:///" and the path without its leading '/',
// with every byte other than A-Z a-z 0-9 - . _ ~ / percent-encoded, so that
// no file name can end the quoted attribute or script string it is put in.
// The empty path gives "file:///".
QByteArray ToFileUrl(QByteArrayView path);

// Appends ToFileUrl(path) to `out`; builds long lists without a copy per URL.
void AppendFileUrl(QByteArray& out, QByteArrayView path);

// Writes ToFileUrl(path) at `out`, which has room for kFileUrlScheme plus three
// bytes per byte of the path; returns the end. For building many URLs in a
// fixed buffer.
char* WriteFileUrl(char* out, QByteArrayView path);

// Writes `bytes` percent-encoded as ToFileUrl encodes a path, without the
// scheme, at `out`, which has room for three bytes per byte; returns the end.
char* WriteUrlEscaped(char* out, QByteArrayView bytes);

// Writes the text of a record's fixed field percent-encoded as WriteUrlEscaped
// does: the bytes up to the first zero, or all `width` bytes when the field
// has none. `out` has room for three bytes per byte of the field.
char* WriteUrlEscapedField(char* out, const char* field, qsizetype width);

// `bytes` percent-encoded as ToFileUrl encodes a path.
QByteArray UrlEscaped(QByteArrayView bytes);

constexpr char kFileUrlScheme[] = "file:///";

#pragma once

#include "CPhotoDoc.h"

#include <QByteArray>
#include <QByteArrayView>

// Replaces the first occurrence of `token` in `text`. Later occurrences, and
// any inside the replacement, stay as they are. False, with the text
// unchanged, when the token does not occur.
bool ReplaceFirst(QByteArray& text, const QByteArray& token, const QByteArray& replacement);

// "#RRGGBB" for a colour 0x00BBGGRR. The high byte is not part of the colour.
QByteArray ToHtmlColor(COLORREF color);

// The file URL of a path: "file:///" and the path without its leading '/',
// with every byte other than A-Z a-z 0-9 - . _ ~ / percent-encoded, so that
// no file name can end the quoted attribute or script string it is put in.
// The empty path gives "file:///".
QByteArray ToFileUrl(const QByteArray& path);

// Appends ToFileUrl(path) to `out`; builds long lists without a copy per URL.
void AppendFileUrl(QByteArray& out, QByteArrayView path);
// Writes `bytes` percent-encoded as ToFileUrl encodes a path, without the
// scheme, at `out`, which has room for three bytes per byte; returns the end.
// For building many URLs in a fixed buffer.
char* WriteUrlEscaped(char* out, QByteArrayView bytes);

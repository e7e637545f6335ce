#pragma once

#include "wizard/document/CPhotoDoc.h"

#include <QByteArray>

// Replaces the first occurrence of `token` in `text`. Later occurrences, and
// any inside the replacement, stay as they are. False, with the text
// unchanged, when the token does not occur.
bool ReplaceFirst(QByteArray& text, const QByteArray& token, const QByteArray& replacement);

// "#RRGGBB" for a colour 0x00BBGGRR. The high byte is not part of the colour.
QByteArray ToHtmlColor(COLORREF color);

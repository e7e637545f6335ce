#pragma once

#include "platform/files/ILzExpander.h"

// The expander over libmspack's SZDD decompressor. libmspack reads a packed
// file to its end without checking the length its header promises, so the
// bytes written are counted here: a packed file that unpacks to another
// length is damaged. The target is written to a temporary file beside it and
// renamed over the old one only when everything was written, so a failure
// never leaves a half-written file, and a program that is running can be
// replaced.
class CSzddExpander : public ILzExpander
{
public:
    bool GetExpandedName(const QString& source, QString& expanded) const override;
    qint64 Copy(const QString& source, const QString& target) override;
};

#pragma once

#include "platform/files/ILzExpander.h"

#include <functional>

class QFile;
class QFileDevice;

// The expander over libmspack's SZDD decompressor. libmspack reads a packed
// file to its end without checking the length its header promises, so the
// bytes written are counted here: a packed file that unpacks to another
// length is damaged. The target is written to a temporary file beside it and
// renamed over the old one only when everything was written (by Copy, or
// after CopyStaged by its caller), so a failure
// never leaves a half-written file, and a program that is running can be
// replaced. Unpacking stops as soon as the output passes the length the
// header states, and nothing is written when the target's disk has no room
// for that length or it is over kMaxExpandedBytes.
class CSzddExpander : public ILzExpander
{
public:
    // The bytes free to this user on the disk of `folder`; below zero when
    // unknown.
    using FreeSpace = std::function<qint64(const QString& folder)>;

    // `freeSpace` is asked before each file is written; the system's answer
    // unless a test gives another.
    explicit CSzddExpander(FreeSpace freeSpace = SystemFreeSpace);

    static qint64 SystemFreeSpace(const QString& folder);

    bool GetExpandedName(const QString& source, QString& expanded) const override;
    qint64 Copy(const QString& source, const QString& target, QString* reason = nullptr) override;
    qint64 CopyStaged(const QString& source, const QString& target, QString& staged,
                      QString* reason = nullptr) override;

private:
    qint64 Prepare(QFile& in, const QString& target, QString* reason) const;
    qint64 Transfer(QFile& in, QFileDevice& out, const QString& target, QString* reason) const;

    FreeSpace m_freeSpace;
};

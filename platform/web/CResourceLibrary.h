#pragma once

#include <QByteArray>
#include <QString>

// The numbered entries of a resource library file: a Qt binary resource
// bundle (rcc --binary) whose top-level entries are named by number. The
// file is only ever read as data and checked byte for byte, so a damaged or
// foreign file is refused, never trusted; nothing in it is run.
class CResourceLibrary
{
public:
    enum class Status
    {
        Ok,
        NoLibrary,     // no regular file of a sensible size at that path
        NotABundle,    // the file is not a resource bundle, or a damaged one
        NoSuchResource // the bundle has no such entry, or one we cannot unpack
    };

    // Reads entry `number` of the library file at `libraryPath`.
    static Status Read(const QString& libraryPath, int number, QByteArray& data);

    // Reads entry `number` from the bytes of a bundle.
    static Status ReadFromBundle(const QByteArray& bundle, int number, QByteArray& data);

    // A library is a handful of small pages; anything larger is not one, and
    // is not read into memory.
    static constexpr qint64 kMaxLibrarySize = 16 * 1024 * 1024;
};

#pragma once

#include <QString>

// Expands the installer's distribution files: packed ones (SZDD) are
// unpacked, plain ones copied as they are. Tests hand the install engine a
// fake to produce every failure.
class ILzExpander
{
public:
    // The results of Copy below zero, under the names the install engine
    // maps to its messages.
    enum LzError : qint64
    {
        LZERROR_BADINHANDLE = -1,  // the source cannot be opened
        LZERROR_BADOUTHANDLE = -2, // the target cannot be created or written to
        LZERROR_READ = -3,         // the source is damaged or cannot be read
        LZERROR_WRITE = -4,        // writing the target failed part way (disk full)
        LZERROR_GLOBALLOC = -5,    // out of memory
        LZERROR_GLOBLOCK = -6,     // the target is in use
        LZERROR_TOOLARGE = -7,     // the source would unpack beyond kMaxExpandedBytes
    };

    // No file of the distribution unpacks to more. The largest one, the
    // wizard built with its debugging information, is about 28 MB; the margin
    // leaves room for it to grow, while a damaged or forged header cannot
    // fill the disk.
    static constexpr qint64 kMaxExpandedBytes = 256 * 1024 * 1024;

    virtual ~ILzExpander() = default;

    // The path of `source` under the name it is installed as: a packed file's
    // name ending in '_' gets back the last character recorded inside it;
    // any other file keeps its name. False when `source` is not a readable
    // file.
    virtual bool GetExpandedName(const QString& source, QString& expanded) const = 0;

    // Copies `source` to `target` (replaced when it exists), unpacking a
    // packed source. The number of bytes written, or an LzError; `reason`,
    // when given, gets what the system said of a failure, where it said
    // anything.
    virtual qint64 Copy(const QString& source, const QString& target,
                        QString* reason = nullptr) = 0;

    // Copy for a caller that installs many files and makes them durable all
    // at once: the bytes go to a new file beside `target`, whose path
    // `staged` gets, and are neither synced nor named `target` here; the
    // caller syncs the file and renames it over `target`. Checks, results
    // and reasons are Copy's, for `target`; on failure no file is left.
    virtual qint64 CopyStaged(const QString& source, const QString& target, QString& staged,
                              QString* reason = nullptr) = 0;
};

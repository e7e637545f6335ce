#pragma once

#include "wizard/folders/CWildcard.h"

#include <QByteArray>
#include <QVector>

#include <dirent.h>

struct stat;

// The files or the subfolders of one folder that match a mask list such as
// "*.jpg;*.gif;*.png" (patterns separated by ';' or a blank, matched without
// regard to letter case as CWildcard describes), with optional size limits
// for files.
//
// Entries come pattern by pattern, in directory order or, when asked, in
// name order within each pattern: a file that matches two patterns is
// reported twice. Names are the directory's own bytes, so a
// name that is not valid UTF-8 comes back unchanged. Never reported: hidden
// entries (the name starts with '.', which covers "." and ".."), and system
// entries (neither a regular file nor a directory once links are followed).
// A folder that is missing or unreadable has no entries.
//
// The finder keeps its folder open from the first SetMask until it is
// destroyed, so the entries' details, and subfolders opened by a finder made
// on them, are looked up relative to it.
class CFileFinder
{
public:
    // Whether SetMask reads the folder again or filters what the previous
    // SetMask read.
    enum class Listing
    {
        Fresh,
        Reuse
    };

    // `folder` has no trailing '/', except the root "/" itself.
    explicit CFileFinder(const QByteArray& folder);
    // A subfolder `name` of the folder `parent` keeps open: opened relative
    // to it, and never through a link. `parent` must outlive the first SetMask.
    CFileFinder(const QByteArray& folder, const CFileFinder& parent, const QByteArray& name);
    ~CFileFinder();
    CFileFinder(const CFileFinder&) = delete;
    CFileFinder& operator=(const CFileFinder&) = delete;

    // How the entries of one pattern follow each other.
    enum class Order
    {
        Directory, // as the directory lists them, which on Linux is arbitrary
        Name       // by name, letter case ignored, numbers by value: "img2" before "IMG10"
    };

    // Takes effect at the next reading of the folder; Directory unless set.
    void SetOrder(Order order) { m_order = order; }
    // Byte counts, 0 = no limit; they apply to files only. A file of 4 GiB or
    // more is never rejected by size, as the limits are 32-bit counts.
    void SetSizeLimits(quint32 minimum, quint32 maximum);
    // Starts a new enumeration of `mask`: files, or subfolders when
    // `wantFolders`. False when the mask holds no usable first pattern. The
    // folder is read afresh unless `listing` is Reuse and it was read before,
    // which spares a caller that asks twice in a row a second read.
    bool SetMask(const QByteArray& mask, bool wantFolders, Listing listing = Listing::Fresh);
    // The next accepted entry's name (no folder); false when all patterns are
    // exhausted. Only meaningful after SetMask or Count.
    bool Next(QByteArray& name);
    // SetMask, then the number of entries Next reports.
    int Count(const QByteArray& mask, bool wantFolders);

    QByteArray GetFolder() const { return m_folder; }
    // lstat of an entry of the folder: the entry itself, a link not followed.
    // Safe from any thread once the folder has been read.
    bool StatEntry(const QByteArray& name, struct stat& info) const;

    // The patterns of a mask list in the order they are tried. A separator as
    // the very first character does not split, so "*.jpg; *.gif" gives
    // "*.jpg" and " *.gif", and a pattern that starts with a blank matches
    // nothing; an empty pattern ends the list.
    static QVector<QByteArray> SplitMask(const QByteArray& mask);
    // `folder` + '/' + `name`, without doubling the separator after the root "/".
    static QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);
    // Negative, zero or positive as `a` comes before, with or after `b` in
    // name order: case folded, runs of digits compared by their value, then
    // by code point; names equal so are told apart by their own bytes.
    static int CompareNames(const QByteArray& a, const QByteArray& b);

private:
    struct Entry
    {
        QByteArray name;
        QByteArray lowered;   // CWildcard::LowerAscii of the name, made once
        unsigned char type;   // d_type as the directory reported it
        bool statted = false; // stat was tried; `usable`, `isDir`, `size` hold its answer
        bool usable = false;  // a regular file or a directory, links followed
        bool isDir = false;
        qint64 size = 0;
    };

    void ReadFolder();
    void SortByName();
    bool Accept(Entry& entry) const;
    bool Resolve(Entry& entry) const;

    QByteArray m_folder;
    int m_nParentFd;       // what m_openName is relative to
    QByteArray m_openName; // the folder as it is opened
    DIR* m_pDir = nullptr;
    bool m_bListed = false; // m_entries holds a reading of the folder
    QVector<QByteArray> m_patterns;
    QVector<CWildcard> m_wildcards; // one per pattern
    QVector<Entry> m_entries;
    int m_nPattern = 0; // pattern in use
    int m_nEntry = 0;   // next entry to test against it
    bool m_bWantFolders = false;
    quint32 m_nMinSize = 0;
    quint32 m_nMaxSize = 0;
    Order m_order = Order::Directory;
};

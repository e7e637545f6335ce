#pragma once

#include <QByteArrayView>

// Paths and file names are UTF-8 bytes compared without regard to letter case,
// as the lists have always matched them. Each valid UTF-8 character matches
// its case-folded counterparts; a byte that is not part of a valid character
// has no letter case and only matches the same byte, so two different broken
// names never count as one while the letters around them still ignore case.
// For names the lists look up; two paths of files on disk are compared as the
// file system does (see SameFileOnDisk).
bool SamePathIgnoringCase(QByteArrayView a, QByteArrayView b);

// True when both paths name one existing file or folder (the same device and
// inode), however they are spelled: through a link, a relative path or
// another letter case on a case-blind mount. Paths of missing files are never
// the same file.
bool SameFileOnDisk(QByteArrayView a, QByteArrayView b);

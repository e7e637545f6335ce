#pragma once

#include <QByteArray>
#include <QList>

// The roots the folder search walks: the mount points of the computer's
// fixed local disks, written as they are mounted ("/", "/home"), and the
// folders below them that it leaves out.
class IFileSystemRoots
{
public:
    virtual ~IFileSystemRoots() = default;
    virtual QList<QByteArray> GetFixedRoots() const = 0;
    // True for a folder the search does not enter when it meets it inside a
    // root; a root itself is always searched.
    virtual bool IsSkipped(const QByteArray& folder) const = 0;
};

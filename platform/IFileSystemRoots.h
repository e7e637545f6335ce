#pragma once

#include <QByteArray>
#include <QList>

// The roots the folder search walks: the mount points of the computer's
// fixed local disks, written as they are mounted ("/", "/home").
class IFileSystemRoots
{
public:
    virtual ~IFileSystemRoots() = default;
    virtual QList<QByteArray> GetFixedRoots() const = 0;
};

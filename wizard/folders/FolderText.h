#pragma once

#include <QByteArray>
#include <QString>

// Folder paths, file names and display names are UTF-8 bytes; the trees show
// them as text and compare them as the file names of a case-blind system.

// The label a tree shows for bytes of a path or name.
inline QString LabelFromBytes(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

// `folder` + '/' + `name`, without doubling the separator after the root "/".
QByteArray JoinFolderPath(const QByteArray& folder, const QByteArray& name);

// Splits a full path at its last '/': "/a/b.jpg" gives "/a" and "b.jpg", and
// "/b.jpg" gives the root "/" and "b.jpg". Without any '/' both parts are empty.
void SplitFolderPath(const QByteArray& full, QByteArray& folder, QByteArray& name);

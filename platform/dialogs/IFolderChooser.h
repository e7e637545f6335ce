#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The desktop's folder chooser. Tests answer with a prepared folder instead
// of waiting on a modal dialog.
class IFolderChooser
{
public:
    virtual ~IFolderChooser() = default;
    // Lets the user pick a folder below `parent`, showing `title`. Returns the
    // folder's path as the file system spells it (no trailing '/' except the
    // root), or an empty array when the user cancelled or picked nothing
    // local.
    virtual QByteArray ChooseFolder(QWidget* parent, const QString& title) = 0;
};

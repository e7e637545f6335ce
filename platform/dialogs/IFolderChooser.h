#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The desktop's folder chooser. Tests answer with a prepared folder instead
// of waiting on a modal dialog.
class IFolderChooser
{
public:
    // Whether the chooser lists folders whose names start with '.'.
    enum class HiddenFolders
    {
        Hidden,
        Shown
    };

    virtual ~IFolderChooser() = default;
    // Lets the user pick a folder below `parent`, showing `title`, opening in
    // `startFolder`. Returns the folder's path as the file system spells it
    // (no trailing '/' except the root), or an empty array when the user
    // cancelled or picked nothing local.
    virtual QByteArray ChooseFolder(QWidget* parent, const QString& title,
                                    const QString& startFolder, HiddenFolders hidden) = 0;
};

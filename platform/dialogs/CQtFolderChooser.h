#pragma once

#include "platform/dialogs/IFolderChooser.h"

class QFileDialog;

// The folder chooser of the desktop, through QFileDialog.
class CQtFolderChooser : public IFolderChooser
{
public:
    QByteArray ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder,
                            HiddenFolders hidden) override;

    // Sets `dialog` up to pick one existing folder, opening in `startFolder`.
    static void Prepare(QFileDialog& dialog, const QString& startFolder, HiddenFolders hidden);
};

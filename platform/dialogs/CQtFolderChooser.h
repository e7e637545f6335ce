#pragma once

#include "platform/dialogs/IFolderChooser.h"

// The folder chooser of the desktop, through QFileDialog.
class CQtFolderChooser : public IFolderChooser
{
public:
    QByteArray ChooseFolder(QWidget* parent, const QString& title) override;
};

#include "platform/dialogs/CQtFolderChooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

QByteArray CQtFolderChooser::ChooseFolder(QWidget* parent, const QString& title)
{
    // Pictures live below the home folder far more often than anywhere else,
    // so the chooser opens there; the whole file system stays reachable.
    const QString folder = QFileDialog::getExistingDirectory(parent, title, QDir::homePath(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return QByteArray();
    return QFile::encodeName(QDir::cleanPath(folder));
}

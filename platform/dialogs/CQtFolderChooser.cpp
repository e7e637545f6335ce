/*
 * Shows a QFileDialog set up to pick one folder, and returns the chosen path in the file system's
 * encoding. ChooseFolder builds the dialog through Prepare, runs it modally, and cleans the first
 * selection.
 */
#include "platform/dialogs/CQtFolderChooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

QByteArray CQtFolderChooser::ChooseFolder(QWidget* parent, const QString& title,
                                          const QString& startFolder, HiddenFolders hidden)
{
    QFileDialog dialog(parent, title);
    Prepare(dialog, startFolder, hidden);
    if (dialog.exec() != QDialog::Accepted)
        return QByteArray();
    const QStringList folders = dialog.selectedFiles();
    // A cancel and an empty selection both give an empty array, so callers cannot tell the two
    // apart.
    if (folders.isEmpty() || folders.first().isEmpty())
        return QByteArray();
    // cleanPath drops a trailing '/' and "." parts, so "/home/u/pics/" becomes "/home/u/pics".
    // encodeName then turns the path into the bytes the file system uses.
    return QFile::encodeName(QDir::cleanPath(folders.first()));
}

void CQtFolderChooser::Prepare(QFileDialog& dialog, const QString& startFolder,
                               HiddenFolders hidden)
{
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(startFolder);
    if (hidden == HiddenFolders::Shown) {
        // Hidden is added to the dialog's existing filter rather than replacing it.
        dialog.setFilter(dialog.filter() | QDir::Hidden);
        // The desktop's own dialogs ignore the filter, and their way of
        // showing hidden folders is not one a user would guess.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    }
}

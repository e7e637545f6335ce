/*
 * Shows a modal QMessageBox captioned with the application name, and maps the user's answer onto
 * MessageResult.
 */
#include "platform/dialogs/CQtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

MessageResult CQtMessageBox::Show(const QString& text, MessageButtons buttons)
{
    // Without a parent given at construction, the box is parented to the active window, and there
    // may be none.
    QWidget* parent = m_parent ? m_parent : QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.setIcon(buttons == MessageButtons::OkCancel ? QMessageBox::Question
                                                    : QMessageBox::Information);
    if (buttons == MessageButtons::OkCancel)
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Any answer other than Ok, including closing the box, counts as Cancel.
    return box.exec() == QMessageBox::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

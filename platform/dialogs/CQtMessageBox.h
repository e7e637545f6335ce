#pragma once

#include "platform/dialogs/IMessageBox.h"

class QWidget;

// Message boxes on the desktop, captioned with the application name.
class CQtMessageBox : public IMessageBox
{
public:
    explicit CQtMessageBox(QWidget* parent = nullptr) : m_parent(parent) {}

    MessageResult Show(const QString& text, MessageButtons buttons) override;

private:
    QWidget* m_parent;
};

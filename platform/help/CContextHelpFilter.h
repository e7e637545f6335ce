#pragma once

#include <QObject>

class IHelpViewer;
class IMessageBox;
class QWidget;

// What's This mode for a window whose controls carry their numbers as object
// names: a click on a control in that mode asks the help for the control's
// popup topic (0x10000 + number). Install it on the window.
class CContextHelpFilter : public QObject
{
    Q_OBJECT
public:
    CContextHelpFilter(QWidget& window, IHelpViewer& help, IMessageBox& messages);

    // The number of the control at `widget` or its nearest numbered ancestor
    // inside the window; 0 when there is none.
    static int ControlNumber(const QWidget* widget, const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    IHelpViewer& m_help;
    IMessageBox& m_messages;
};

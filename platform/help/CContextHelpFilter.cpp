#include "platform/help/CContextHelpFilter.h"

#include "platform/help/HelpRequest.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QWhatsThis>
#include <QWidget>

CContextHelpFilter::CContextHelpFilter(QWidget& window, IHelpViewer& help, IMessageBox& messages)
    : QObject(&window), m_window(window), m_help(help), m_messages(messages)
{
    // What's This events go to the widget under the pointer first; watching
    // the application sees them for every control of the window.
    qApp->installEventFilter(this);
}

int CContextHelpFilter::ControlNumber(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        bool ok = false;
        const int number = w->objectName().toInt(&ok);
        if (ok && number > 0)
            return number;
        if (w == window)
            break;
    }
    return 0;
}

bool CContextHelpFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WhatsThis && event->type() != QEvent::QueryWhatsThis)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != &m_window && !m_window.isAncestorOf(widget)))
        return false;
    const int number = ControlNumber(widget, &m_window);
    if (number == 0)
        return false;
    event->accept();
    if (event->type() == QEvent::WhatsThis) {
        // One click answers one question, as in the desktop's own help mode.
        QWhatsThis::leaveWhatsThisMode();
        RequestHelp(m_help, m_messages, HelpCommand::ContextPopup,
                    kHelpControlTopicBase + quint32(number));
    }
    return true;
}

#include "platform/help/CHtmlHelpViewer.h"

#include "platform/help/CHelpContents.h"
#include "platform/help/CHelpFile.h"
#include "platform/help/CHelpWindow.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QWhatsThis>

CHtmlHelpViewer::CHtmlHelpViewer(const QString& helpFile) : m_strFile(helpFile) {}

CHtmlHelpViewer::~CHtmlHelpViewer()
{
    delete m_window;
}

CHelpWindow* CHtmlHelpViewer::Window() const
{
    return m_window;
}

QString CHtmlHelpViewer::ContentsFile() const
{
    const QFileInfo info(m_strFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".cnt");
}

QString CHtmlHelpViewer::PopupHtml(const CHelpTopic& topic)
{
    return QStringLiteral("<p><b>%1</b></p>%2").arg(topic.strTitle.toHtmlEscaped(), topic.strBody);
}

CHelpWindow* CHtmlHelpViewer::PrepareWindow()
{
    // A modal window blocks every window but its own children, so the help
    // becomes a child window of whichever modal window asks for it: the user
    // can read it and go on working in the wizard.
    QWidget* owner = QApplication::activeModalWidget();
    if (!m_window) {
        m_window = new CHelpWindow(owner);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    } else if (m_window->parentWidget() != owner) {
        const QRect geometry = m_window->geometry();
        m_window->setParent(owner, m_window->windowFlags() | Qt::Window);
        m_window->setGeometry(geometry);
    }
    return m_window;
}

bool CHtmlHelpViewer::ShowHelp(HelpCommand command, quint32 topic)
{
    CHelpFile file;
    if (!file.Load(m_strFile))
        return false;

    if (command == HelpCommand::ContextPopup) {
        const CHelpTopic* found = file.Find(topic);
        if (!found)
            return false;
        QWhatsThis::showText(QCursor::pos(), PopupHtml(*found));
        return true;
    }
    if (command == HelpCommand::Context && !file.Find(topic))
        return false;

    // Contents of our own are a convenience: without them the topics' titles
    // serve.
    CHelpContents contents;
    if (!contents.Load(ContentsFile()))
        contents = CHelpContents::FromTopics(file);

    CHelpWindow* window = PrepareWindow();
    window->SetHelp(file, contents);
    switch (command) {
    case HelpCommand::Context:
        window->ShowTopic(topic);
        break;
    case HelpCommand::Contents:
        window->ShowContents();
        break;
    case HelpCommand::Index:
        window->ShowIndex();
        break;
    case HelpCommand::ContextPopup:
        break;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

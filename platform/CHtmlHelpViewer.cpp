/*
 * Shows help topics from one HTML file that is read again on every request. A file that cannot be
 * opened or holds no section refuses every request. A context popup shows only the topic's section
 * text at the mouse pointer. Other commands load the whole file into one reused browser window
 * and, for Context, scroll to the topic's anchor.
 */
#include "CHtmlHelpViewer.h"

#include <QCursor>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QWhatsThis>

namespace {
// Topic 42 gives the anchor "t42".
QString Anchor(quint32 topic)
{
    return QStringLiteral("t%1").arg(topic);
}

// The text of one section: from its anchor up to the next section.
QString SectionText(const QString& html, quint32 topic)
{
    // The anchor counts only as the id of a section start tag, and the text begins right after
    // that tag.
    const QRegularExpression start(QStringLiteral("<section[^>]*id=\"%1\"[^>]*>").arg(Anchor(topic)));
    const QRegularExpressionMatch match = start.match(html);
    if (!match.hasMatch())
        return QString();
    // Without a closing tag, the section runs to the end of the file.
    const int end = html.indexOf(QStringLiteral("</section>"), match.capturedEnd());
    return html.mid(match.capturedEnd(), end < 0 ? -1 : end - match.capturedEnd());
}
} // namespace

CHtmlHelpViewer::CHtmlHelpViewer(const QString& helpFile) : m_strFile(helpFile) {}

CHtmlHelpViewer::~CHtmlHelpViewer()
{
    delete m_window;
}

bool CHtmlHelpViewer::ShowHelp(HelpCommand command, quint32 topic)
{
    QFile file(m_strFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    if (!html.contains(QStringLiteral("<section")))
        return false;

    if (command == HelpCommand::ContextPopup) {
        const QString text = SectionText(html, topic);
        if (text.isEmpty())
            return false;
        QWhatsThis::showText(QCursor::pos(), text);
        return true;
    }
    // m_window is a QPointer, so it reads null once a closed window has deleted itself, and a new
    // window is built.
    if (!m_window) {
        m_window = new QTextBrowser;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Glimmerbox Help"));
        m_window->resize(560, 480);
        m_window->setOpenExternalLinks(true);
    }
    m_window->setSource(QUrl::fromLocalFile(m_strFile));
    if (command == HelpCommand::Context)
        m_window->scrollToAnchor(Anchor(topic));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return true;
}

#pragma once

#include "IHelpViewer.h"

#include <QPointer>
#include <QString>

class QTextBrowser;

// The program's help: an HTML file with one section per topic, the section's
// anchor being "t" + the topic number in decimal. Topics open in a help
// window; popup topics show their section's text in a bubble.
class CHtmlHelpViewer : public IHelpViewer
{
public:
    explicit CHtmlHelpViewer(const QString& helpFile);
    ~CHtmlHelpViewer() override;

    bool ShowHelp(HelpCommand command, quint32 topic) override;

private:
    QString m_strFile;
    QPointer<QTextBrowser> m_window;
};

#pragma once

#include "platform/help/IHelpViewer.h"

#include <QPointer>
#include <QString>

class CHelpWindow;
struct CHelpTopic;

// The program's help from its HTML help file (see CHelpFile) and the
// contents file beside it, same name ending in ".cnt". Topics, the contents
// and the index open in the help window; popup topics show in a What's This
// bubble. The file is read afresh for every request, so a missing or damaged
// file is noticed when help is asked for.
class CHtmlHelpViewer : public IHelpViewer
{
public:
    explicit CHtmlHelpViewer(const QString& helpFile);
    ~CHtmlHelpViewer() override;

    // False when the help file cannot be read or is damaged, or when it has
    // no such topic (Context and ContextPopup).
    bool ShowHelp(HelpCommand command, quint32 topic) override;

    // The window, once help has been shown and while its owner lives.
    CHelpWindow* Window() const;
    QString ContentsFile() const;

    // What the bubble of a popup topic shows.
    static QString PopupHtml(const CHelpTopic& topic);

private:
    CHelpWindow* PrepareWindow();

    QString m_strFile;
    QPointer<CHelpWindow> m_window;
};

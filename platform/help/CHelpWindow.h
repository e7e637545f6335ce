#pragma once

#include "platform/help/CHelpContents.h"
#include "platform/help/CHelpFile.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;
class QUrl;

// The help window: the contents and the index beside the topic they lead to.
// Links between topics ("#t<topic>") open in the same window, with Back and
// Forward through the topics seen.
class CHelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Takes the help to show; the topic on screen stays when it still exists.
    void SetHelp(const CHelpFile& file, const CHelpContents& contents);

    // False when the help has no such topic; the window then stays as it was.
    bool ShowTopic(quint32 topic);
    // The contents page, with the first topic shown when none is yet.
    void ShowContents();
    // The index page, ready for typing a word.
    void ShowIndex();

    quint32 CurrentTopic() const { return m_nCurrent; }

    // The HTML the topic view shows for a topic.
    static QString TopicHtml(const CHelpTopic& topic, const QString& styleSheet);

    // The window's size: `wanted`, made smaller where it would not fit the
    // work area `area` with the window manager's frame around it.
    static QSize FitWorkArea(QSize wanted, QSize area);

private:
    void FillContents(const CHelpContents& contents);
    void FillIndex();
    void FilterIndex(const QString& text);
    void OnIndexActivated(QListWidgetItem* item);
    void OnContentsActivated(QTreeWidgetItem* item);
    void OnSourceChanged(const QUrl& url);
    void OnAnchorClicked(const QUrl& url);
    void SelectInContents(quint32 topic);

    CHelpFile m_file;
    quint32 m_nCurrent = 0;
    QTabWidget* m_tabs;
    QSplitter* m_splitter;
    QTreeWidget* m_contents;
    QLineEdit* m_filter;
    QListWidget* m_index;
    QTextBrowser* m_topic;
};

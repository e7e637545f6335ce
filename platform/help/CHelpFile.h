#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QByteArray;

// One topic of the help: a section of the help file.
struct CHelpTopic
{
    quint32 nTopic = 0;
    QString strTitle;     // plain text
    QString strBody;      // the section's HTML after its title heading
    QStringList keywords; // index entries that lead to the topic
};

// An entry of the help's index.
struct CHelpIndexEntry
{
    QString strKeyword;
    quint32 nTopic = 0;
};

// The program's help file: UTF-8 HTML in which every topic is a section
//   <section id="t<topic in decimal>" data-index="word; other word">
//     <h2>Title</h2> ...
//   </section>
// Everything outside the sections (head, style, comments) is the frame a
// browser shows the whole file in; only the style is used here.
class CHelpFile
{
public:
    // Reads and checks a help file. False when it cannot be read or is
    // damaged: not UTF-8, no topic at all, a section left open or nested, a
    // topic number given twice or not a number, a topic without a title.
    // `error` then says what is wrong.
    bool Load(const QString& path, QString* error = nullptr);
    bool Parse(const QByteArray& bytes, QString* error = nullptr);

    // The topic, or null when the file has none with that number.
    const CHelpTopic* Find(quint32 topic) const;
    const QList<CHelpTopic>& Topics() const { return m_topics; }
    // The file's <title>, and the rules of its <style> element.
    QString Title() const { return m_strTitle; }
    QString StyleSheet() const { return m_strStyle; }

    // The index: every topic's keywords, and the titles of the topics that
    // are not popups, sorted without regard to case. A keyword that leads to
    // more than one topic names the topic's title after it.
    QList<CHelpIndexEntry> BuildIndex() const;

    // Popup topics (0x10000 + control number) explain a single control and
    // stay out of the contents and the title index.
    static bool IsPopupTopic(quint32 topic);

    // A piece of HTML as plain text: tags dropped, entities decoded, blanks
    // folded.
    static QString PlainText(const QString& html);

private:
    QList<CHelpTopic> m_topics;
    QHash<quint32, qsizetype> m_index; // topic number -> place in m_topics
    QString m_strTitle;
    QString m_strStyle;
};

#pragma once

#include <QList>
#include <QString>

class CHelpFile;
class QByteArray;

// A line of the help's contents: a heading (topic 0) or an entry that opens
// a topic. Level 1 is the top.
struct CHelpContentsEntry
{
    int nLevel = 1;
    QString strText;
    quint32 nTopic = 0;
};

// The contents of the help, kept beside the help file as UTF-8 text:
//   ; a comment
//   :Title Glimmerbox Help
//   1 Getting started
//   2 The introduction=131179
// A line is its level, a blank and its text; an entry ends in "=" and the
// topic number (decimal, or hexadecimal after "0x"). A line may go at most
// one level deeper than the line before it.
class CHelpContents
{
public:
    // False when the file cannot be read or a line breaks the rules above;
    // `error` names the line.
    bool Load(const QString& path, QString* error = nullptr);
    bool Parse(const QByteArray& bytes, QString* error = nullptr);

    // Contents made from the help file itself when its own are missing:
    // every topic that is not a popup, in file order, at level 1.
    static CHelpContents FromTopics(const CHelpFile& file);

    QString Title() const { return m_strTitle; }
    const QList<CHelpContentsEntry>& Entries() const { return m_entries; }

private:
    QString m_strTitle;
    QList<CHelpContentsEntry> m_entries;
};

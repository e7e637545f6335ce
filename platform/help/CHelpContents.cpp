/*
 * Reads the help's contents file, at most 1 MiB, as UTF-8 text and turns each line into a
 * CHelpContentsEntry in file order, or builds flat contents from a CHelpFile's own topics. Load
 * only reads the bytes and hands them to Parse, which clears the title and entries before it
 * starts, so the same object can be loaded again.
 */
#include "platform/help/CHelpContents.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "platform/help/CHelpFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {
constexpr qint64 kMaxContentsSize = 1024 * 1024;

// A reason that names the line of the contents it was found on.
bool Fail(QString* error, int line, const QString& text)
{
    return ::Fail(error, line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(text) : text);
}
} // namespace

bool CHelpContents::Load(const QString& path, QString* error)
{
    QByteArray bytes;
    return ReadRegularFile(path, kMaxContentsSize, bytes, error) && Parse(bytes, error);
}

bool CHelpContents::Parse(const QByteArray& bytes, QString* error)
{
    m_strTitle.clear();
    m_entries.clear();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return Fail(error, 0, QStringLiteral("the file is not UTF-8 text"));

    // The level is one digit, 1 to 9, and the lazy text stops before a final "=number", so "2 The
    // introduction=131179" gives text "The introduction" and number "131179", while "1 a=b" keeps
    // "a=b" as its text.
    static const QRegularExpression entry(
        QStringLiteral("^([1-9]) (.+?)(?:=(0[xX][0-9A-Fa-f]+|[0-9]+))?$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Starting from 0 means the first entry must be level 1; comments, blank lines and the title
    // leave it as it was.
    int previousLevel = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i];
        // Files saved with CRLF endings split on '\n' keep a '\r' that would otherwise become part
        // of the text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char(':'))) {
            if (!line.startsWith(QLatin1String(":Title ")))
                return Fail(error, lineNumber, QStringLiteral("unknown directive"));
            // Seven is the length of ":Title "; a later title line replaces an earlier one.
            m_strTitle = line.mid(7).trimmed();
            continue;
        }
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch())
            return Fail(error, lineNumber, QStringLiteral("not a contents line"));
        CHelpContentsEntry item;
        item.nLevel = match.captured(1).toInt();
        item.strText = match.captured(2).trimmed();
        if (item.strText.isEmpty())
            return Fail(error, lineNumber, QStringLiteral("the line has no text"));
        // After a level 1 line a level 3 line fails, while going back up any number of levels is
        // allowed.
        if (item.nLevel > previousLevel + 1)
            return Fail(error, lineNumber, QStringLiteral("the line skips a level"));
        const QString number = match.captured(3);
        if (!number.isEmpty()) {
            bool ok = false;
            // The pattern allows only "0x", "0X" or plain digits, so the prefix test picks the
            // base; zero is refused because topic 0 marks a heading, and anything above 32 bits
            // because nTopic cannot hold it.
            const bool hex = number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
            const qulonglong value =
                hex ? number.mid(2).toULongLong(&ok, 16) : number.toULongLong(&ok, 10);
            if (!ok || value == 0 || value > 0xFFFFFFFFull)
                return Fail(error, lineNumber, QStringLiteral("not a topic number"));
            item.nTopic = quint32(value);
        }
        previousLevel = item.nLevel;
        m_entries.append(item);
    }
    // A file holding only comments and a title counts as broken.
    if (m_entries.isEmpty())
        return Fail(error, 0, QStringLiteral("the contents are empty"));
    return true;
}

CHelpContents CHelpContents::FromTopics(const CHelpFile& file)
{
    CHelpContents contents;
    contents.m_strTitle = file.Title();
    for (const CHelpTopic& topic : file.Topics()) {
        // Topics from 0x10000 to 0x1FFFF are popups and are not listed.
        if (!CHelpFile::IsPopupTopic(topic.nTopic))
            contents.m_entries.append({1, topic.strTitle, topic.nTopic});
    }
    return contents;
}

/*
 * Loads a help file written as UTF-8 HTML, at most 16 MiB, whose topics are section elements with
 * an id "t" plus a number, each beginning with a heading. Parse takes the document's title and
 * style, then walks the section tags in one pass, keeping topics in file order in m_topics and
 * each topic's position in m_index for Find. BuildIndex turns the titles and data-index keywords
 * into a sorted keyword list, and PlainText with DecodeEntities turns marked-up titles into text.
 */
#include "platform/help/CHelpFile.h"

#include "common/Failure.h"
#include "common/RegularFile.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {
// A help file is text for people; anything this big is not one.
constexpr qint64 kMaxHelpFileSize = 16 * 1024 * 1024;

// Copies the text between entities and replaces each entity: a numeric one from 1 to 0x10FFFF
// becomes that character, a named one comes from the table, and any other, such as "&copy;" or
// "&#0;", is kept as written.
QString DecodeEntities(const QString& text)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("mdash"), QString(QChar(0x2014))},
        {QStringLiteral("ndash"), QString(QChar(0x2013))},
        {QStringLiteral("hellip"), QString(QChar(0x2026))}};
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|[A-Za-z]+);"));
    QString result;
    int last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        QString replacement = match.captured(0);
        bool ok = false;
        if (name.startsWith(QLatin1String("#x"))) {
            const uint code = name.mid(2).toUInt(&ok, 16);
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (name.startsWith(QLatin1Char('#'))) {
            const uint code = name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            replacement = named.value(name, replacement);
        }
        result += replacement;
        // The next copy starts just after this entity.
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

// The value of a double-quoted attribute, empty when it is not there.
QString Attribute(const QString& attributes, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(attributes);
    return match.hasMatch() ? match.captured(1) : QString();
}
// The text between the first opening tag `open` (with any attributes) and the
// closing tag `close` after it, found without regard to case; empty when
// either is missing. One scan forward, however the file is made.
QString ElementText(const QString& html, const QString& open, const QString& close)
{
    // A match is taken only when '>' or a blank follows the name, so looking for "<title" passes
    // over "<titlebar".
    qsizetype start = html.indexOf(open, 0, Qt::CaseInsensitive);
    while (start >= 0) {
        const qsizetype after = start + open.size();
        if (after < html.size() && (html.at(after) == QLatin1Char('>') || html.at(after).isSpace()))
            break;
        start = html.indexOf(open, after, Qt::CaseInsensitive);
    }
    if (start < 0)
        return QString();
    // The element's text starts after the first '>' following the opening tag, which skips its
    // attributes.
    const qsizetype body = html.indexOf(QLatin1Char('>'), start);
    if (body < 0)
        return QString();
    const qsizetype end = html.indexOf(close, body + 1, Qt::CaseInsensitive);
    return end < 0 ? QString() : html.mid(body + 1, end - body - 1);
}
} // namespace

bool CHelpFile::Load(const QString& path, QString* error)
{
    QByteArray bytes;
    return ReadRegularFile(path, kMaxHelpFileSize, bytes, error) && Parse(bytes, error);
}

bool CHelpFile::Parse(const QByteArray& bytes, QString* error)
{
    m_topics.clear();
    m_index.clear();
    m_strTitle.clear();
    m_strStyle.clear();

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString html = decoder(bytes);
    if (decoder.hasError())
        return Fail(error, QStringLiteral("the file is not UTF-8 text"));

    // The title may hold tags and entities, so it goes through PlainText; the style is kept as
    // written.
    m_strTitle = PlainText(ElementText(html, QStringLiteral("<title"), QStringLiteral("</title>")));
    m_strStyle = ElementText(html, QStringLiteral("<style"), QStringLiteral("</style>")).trimmed();

    // One pass over the section tags: each opening tag must be followed by
    // its closing tag before the next section starts. A tag ends before the
    // next '<', so a tag left open costs no more than the text up to there.
    static const QRegularExpression tag(QStringLiteral("<(/?)section\\b([^<>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The attribute must start the list or follow a blank, so "data-id" is never read as the id.
    static const QRegularExpression idAttribute(QStringLiteral("(?:^|\\s)id\\s*=\\s*\"([^\"]*)\""));
    static const QRegularExpression indexAttribute(
        QStringLiteral("(?:^|\\s)data-index\\s*=\\s*\"([^\"]*)\""));
    // Ten digits can pass 32 bits, which is why the value is checked again below.
    static const QRegularExpression id(QStringLiteral("^t([0-9]{1,10})$"));
    static const QRegularExpression heading(QStringLiteral("^\\s*<h([1-6])[^>]*>(.*?)</h\\1\\s*>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    QSet<quint32> seen;
    // Holds the last opening tag not yet closed; an empty match means none.
    QRegularExpressionMatch open; // the section being read, if any
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        if (!closing) {
            // Sections cannot nest: a second opening tag before a closing one fails.
            if (open.hasMatch())
                return Fail(error, QStringLiteral("a section is not closed before the next one"));
            open = match;
            continue;
        }
        if (!open.hasMatch())
            return Fail(error, QStringLiteral("a section is closed that was never opened"));

        const QString idText = Attribute(open.captured(2), idAttribute);
        const QRegularExpressionMatch number = id.match(idText);
        bool ok = false;
        const qulonglong value = number.captured(1).toULongLong(&ok);
        if (!number.hasMatch() || !ok || value > 0xFFFFFFFFull) {
            return Fail(error,
                        QStringLiteral("a section's id is not a topic number: \"%1\"").arg(idText));
        }
        CHelpTopic topic;
        topic.nTopic = quint32(value);
        if (seen.contains(topic.nTopic))
            return Fail(error, QStringLiteral("topic %1 is given twice").arg(topic.nTopic));
        // The section's content runs from the end of its opening tag to the start of its closing
        // tag.
        const QString inner =
            html.mid(open.capturedEnd(), match.capturedStart() - open.capturedEnd());
        // The heading must come first, after blanks only; "\1" makes the closing level match the
        // opening one, and the lazy text stops at the first such closing tag.
        const QRegularExpressionMatch head = heading.match(inner);
        if (head.hasMatch())
            topic.strTitle = PlainText(head.captured(2));
        if (topic.strTitle.isEmpty())
            return Fail(error, QStringLiteral("topic %1 has no title").arg(topic.nTopic));
        topic.strBody = inner.mid(head.capturedEnd()).trimmed();
        // Keywords are separated by ';', entities decoded and blanks collapsed; "Print; print
        // ;Print" keeps "Print" and "print", since the check here heeds case.
        const QStringList words =
            DecodeEntities(Attribute(open.captured(2), indexAttribute)).split(QLatin1Char(';'));
        QSet<QString> known; // a keyword given twice is kept once, in its first place
        for (const QString& word : words) {
            const QString keyword = word.simplified();
            if (!keyword.isEmpty() && !known.contains(keyword)) {
                known.insert(keyword);
                topic.keywords.append(keyword);
            }
        }
        seen.insert(topic.nTopic);
        // The position is taken before the append, so it is the new topic's index.
        m_index.insert(topic.nTopic, m_topics.size());
        m_topics.append(topic);
        // Clears the open section so the next opening tag is accepted.
        open = QRegularExpressionMatch();
    }
    // An opening tag left at the end of the file has no closing tag.
    if (open.hasMatch())
        return Fail(error, QStringLiteral("a section is not closed"));
    if (m_topics.isEmpty())
        return Fail(error, QStringLiteral("the file has no help topics"));
    return true;
}

const CHelpTopic* CHelpFile::Find(quint32 topic) const
{
    const auto it = m_index.constFind(topic);
    return it == m_index.constEnd() ? nullptr : &m_topics.at(*it);
}

bool CHelpFile::IsPopupTopic(quint32 topic)
{
    // Popup topics are the numbers from 0x10000 to 0x1FFFF.
    return topic >= 0x10000 && topic < 0x20000;
}

QString CHelpFile::PlainText(const QString& html)
{
    // Tags are removed before entities are decoded, so "&lt;b&gt;" survives as the text "<b>".
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tag);
    return DecodeEntities(text).simplified();
}

QList<CHelpIndexEntry> CHelpFile::BuildIndex() const
{
    QList<CHelpIndexEntry> entries;
    QHash<QString, QSet<quint32>> topicsOf; // lower-cased keyword -> topics
    // A keyword counts once per topic, ignoring case; the first spelling met is the one listed.
    auto add = [&](const QString& keyword, quint32 topic) {
        QSet<quint32>& topics = topicsOf[keyword.toLower()];
        if (topics.contains(topic))
            return;
        topics.insert(topic);
        entries.append({keyword, topic});
    };
    for (const CHelpTopic& topic : m_topics) {
        // A popup's title is left out of the index, but its keywords are added.
        if (!IsPopupTopic(topic.nTopic))
            add(topic.strTitle, topic.nTopic);
        for (const QString& keyword : topic.keywords)
            add(keyword, topic.nTopic);
    }
    // A keyword that leads to several topics gets each topic's title, so "Print" in topics
    // "Printing" and "Setup" becomes "Print (Printing)" and "Print (Setup)"; Find cannot fail here
    // because every entry came from m_topics.
    for (CHelpIndexEntry& entry : entries) {
        if (topicsOf.value(entry.strKeyword.toLower()).size() > 1)
            entry.strKeyword += QStringLiteral(" (%1)").arg(Find(entry.nTopic)->strTitle);
    }
    // The stable sort keeps file order among keywords that differ only in case.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CHelpIndexEntry& a, const CHelpIndexEntry& b) {
                         return a.strKeyword.compare(b.strKeyword, Qt::CaseInsensitive) < 0;
                     });
    return entries;
}

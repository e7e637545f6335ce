/*
 * Copies the listed id and text pairs into a hash; Load turns the stored UTF-8 into a QString.
 */
#include "common/CStringTable.h"

CStringTable::CStringTable(std::initializer_list<Entry> entries)
{
    m_texts.reserve(qsizetype(entries.size()));
    for (const Entry& entry : entries)
        m_texts.insert(entry.id, entry.text);
}

QString CStringTable::Load(int id) const
{
    return QString::fromUtf8(m_texts.value(id, ""));
}

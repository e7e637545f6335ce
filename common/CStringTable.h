#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>

// A program's string table: texts in UTF-8 keyed by their numbers, as each
// program's resource numbers give them. A number that is not in the table
// gives empty text, so a missing entry shows as a blank, never as a crash.
class CStringTable
{
public:
    struct Entry
    {
        int id;
        const char* text;
    };

    CStringTable(std::initializer_list<Entry> entries);

    QString Load(int id) const;

private:
    QHash<int, const char*> m_texts;
};

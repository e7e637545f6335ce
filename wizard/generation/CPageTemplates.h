#pragma once

#include <QByteArray>

// The format texts the two pages are made from. They come from the string
// table; a caller may hand in others (a translated or damaged table) and the
// writer then reports what it cannot fill instead of writing a broken page.
struct CPageTemplates
{
    QByteArray desktopPage;   // "$BODY_OPT$" is replaced
    QByteArray frameText;     // the frame element, its marker comment and "</BODY>"
    QByteArray photoLine;     // one slide-show entry per photo
    QByteArray slideShowPage; // the slide-show page with its placeholders

    static CPageTemplates FromStringTable();
};

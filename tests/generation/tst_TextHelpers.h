/*
 * Declares the QTest slots for the text helper tests; each _data slot supplies the rows that its
 * same-named test slot runs once per row.
 */
#pragma once

#include <QObject>

class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void replaceFirst_data();
    void replaceFirst();
    void toHtmlColor_data();
    void toHtmlColor();
    void toFileUrl_data();
    void toFileUrl();
    void toFileUrlDecodes_data();
    void toFileUrlDecodes();
    void urlEscapedField_data();
    void urlEscapedField();
    void formatResource_data();
    void formatResource();
    void formatResourceWide();
    void formatNumbers_data();
    void formatNumbers();
    void outcomeTexts_data();
    void outcomeTexts();
};

#pragma once

#include <QObject>

// The slide-show page's picture list: the box each photo is shown in, and the
// lines as they reach the page.
class TestPictureList : public QObject
{
    Q_OBJECT

private slots:
    void box_data();
    void box();
    void placement_data();
    void placement();
    void longList();
};

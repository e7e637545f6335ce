#pragma once

#include <QObject>

// Every file the wizard and the host save, on a disk that fills mid-way: the
// save reports failure and the old file stays byte for byte.
class TestFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void oldFileSurvives_data();
    void oldFileSurvives();
    void slideShowPageFullMidList();
};

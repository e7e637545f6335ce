#pragma once

#include <QObject>

// Every reader of a setting, list, page or help file, handed a FIFO or an
// endless device: it gives its fallback and neither waits nor fills memory.
class TestSpecialFiles : public QObject
{
    Q_OBJECT
private slots:
    void readersRefuse_data();
    void readersRefuse();
};

#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// `size` bytes of noise, the same for the same seed.
inline QByteArray RandomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Text, noise, long runs and repeats far apart, so that a packer meets every
// kind of item and window position many times. The same bytes every time.
inline QByteArray MixedBytes(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 100000);
    QRandomGenerator random(7);
    const QByteArray text = "The quick brown fox jumps over the lazy dog. 0123456789\n";
    while (bytes.size() < size) {
        switch (random.bounded(4)) {
        case 0:
            bytes += text.repeated(1 + random.bounded(40));
            break;
        case 1:
            bytes += RandomBytes(1 + random.bounded(5000), random.generate());
            break;
        case 2:
            bytes += QByteArray(1 + random.bounded(3000), char(random.bounded(256)));
            break;
        default:
            bytes += bytes.mid(random.bounded(bytes.size() + 1), random.bounded(4200));
            break;
        }
    }
    bytes.truncate(size);
    return bytes;
}

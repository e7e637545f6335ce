#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Packs files into the SZDD format of the old DOS and Windows "compress"
// tools, which the installer's expander (and Debian's msexpand) read back:
// the signature, the method letter 'A', the replaced last character of the
// file's name, the unpacked length, then LZSS items in groups of eight behind
// a flag byte (bit set: one literal byte; bit clear: two bytes naming a
// position in a 4 KiB window that starts filled with blanks, and a length of
// 3 to 18 bytes).
class CSzddPacker
{
public:
    static constexpr int kHeaderSize = 14;

    // `data` packed, recording `lastChar` as the character the packed file's
    // name no longer shows.
    static QByteArray Pack(QByteArrayView data, char lastChar);

    // Packs the file `source` into `target` (replaced when it exists). False
    // with the reason in `error` when a file cannot be read or written, or
    // when `source` is 4 GiB or more, which the header cannot record.
    static bool PackFile(const QString& source, const QString& target, QString* error = nullptr);

    // The distribution name of `name`: its last character replaced by '_'
    // ("DeskReel" becomes "DeskRee_"). An empty name stays empty.
    static QString PackedName(const QString& name);
};

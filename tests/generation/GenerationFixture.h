#pragma once

#include "tests/support/DocumentFixture.h"

#include <QByteArray>

// A program folder "prog/" in a fresh temporary folder, fake settings and a
// clock that always reads kNow, and a document with the factory settings.
struct CGenerationFixture : CDocumentFixture
{
    static constexpr qint64 kNow = 1000000000;

    CGenerationFixture();

    // An absolute path below the temporary folder, as bytes.
    QByteArray Path(const QByteArray& relative) const;
    // Appends a photo at the end of the document's list.
    void AddPhoto(const QByteArray& path, qint32 height, qint32 width);

    QByteArray root; // the temporary folder, without a trailing '/'
};

QByteArray ReadBytes(const QByteArray& path);
bool WriteBytes(const QByteArray& path, const QByteArray& bytes);
bool MakeFolder(const QByteArray& path);

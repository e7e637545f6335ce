#pragma once

#include "tests/support/Fakes.h"
#include "wizard/app/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"

#include <QByteArray>
#include <QTemporaryDir>

// A program folder "prog/" in a fresh temporary folder, fake settings and a
// clock that always reads kNow, and a document with the factory settings.
struct CGenerationFixture
{
    static constexpr qint64 kNow = 1000000000;

    CGenerationFixture();

    // An absolute path below the temporary folder, as bytes.
    QByteArray Path(const QByteArray& relative) const;
    // Appends a photo at the end of the document's list.
    void AddPhoto(const QByteArray& path, qint32 height, qint32 width);

    QTemporaryDir dir;
    QByteArray root; // the temporary folder, without a trailing '/'
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeClock clock{kNow};
    CSettingsStore store;
    CPhotoDoc doc;
};

QByteArray ReadBytes(const QByteArray& path);
bool WriteBytes(const QByteArray& path, const QByteArray& bytes);
bool MakeFolder(const QByteArray& path);

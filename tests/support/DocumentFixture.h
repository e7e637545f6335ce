#pragma once

#include "tests/support/Fakes.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder holding a program folder of the given name, the
// settings store over it and fake settings, a clock that always reads `now`,
// and a document with the factory settings kept in the program folder.
struct CDocumentFixture
{
    CDocumentFixture(const QString& programFolderName, qint64 now);

    // Appends a photo at the end of the document's list.
    void AppendPhoto(const QByteArray& path, qint32 height, qint32 width);

    QTemporaryDir dir;
    QString programFolderName;
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CFakeClock clock;
    CSettingsStore store;
    CPhotoDoc doc;
};

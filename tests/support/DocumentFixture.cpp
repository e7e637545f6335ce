#include "tests/support/DocumentFixture.h"

#include <QDir>

CDocumentFixture::CDocumentFixture(const QString& programFolderName, qint64 now)
    : programFolderName(programFolderName), clock{now},
      store(dir.path() + QLatin1Char('/') + programFolderName + QLatin1Char('/'), machine, profile),
      doc(dir.path() + QLatin1Char('/') + programFolderName + QStringLiteral("/lastrn.dat"))
{
    QDir().mkpath(dir.path() + QLatin1Char('/') + programFolderName);
}

void CDocumentFixture::AppendPhoto(const QByteArray& path, qint32 height, qint32 width)
{
    // Add inserts behind the cursor; with the cursor on the last entry it appends.
    doc.m_photos.Reset();
    while (doc.m_photos.Next()) {
    }
    doc.m_photos.Add(path, height, width);
}

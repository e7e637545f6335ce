#include "tests/generation/GenerationFixture.h"

#include <QDir>
#include <QFile>

CGenerationFixture::CGenerationFixture()
    : root(dir.path().toUtf8()), store(dir.path() + "/prog/", machine, profile),
      doc(dir.path() + "/prog/lastrn.dat")
{
    MakeFolder(Path("prog"));
}

QByteArray CGenerationFixture::Path(const QByteArray& relative) const
{
    return root + '/' + relative;
}

void CGenerationFixture::AddPhoto(const QByteArray& path, qint32 height, qint32 width)
{
    // Add inserts behind the cursor; with the cursor on the last entry it appends.
    doc.m_photos.Reset();
    while (doc.m_photos.Next()) {
    }
    doc.m_photos.Add(path, height, width);
}

QByteArray ReadBytes(const QByteArray& path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QByteArray& path, const QByteArray& bytes)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

bool MakeFolder(const QByteArray& path)
{
    return QDir().mkpath(QString::fromUtf8(path));
}

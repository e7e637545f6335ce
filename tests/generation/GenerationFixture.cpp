/*
 * Gives the generation tests a document fixture whose root is the temporary folder as UTF-8 bytes,
 * plus byte-level helpers to read files, write files and make folders by such paths.
 */
#include "tests/generation/GenerationFixture.h"

#include <QDir>
#include <QFile>

CGenerationFixture::CGenerationFixture()
    : CDocumentFixture(QStringLiteral("prog"), kNow), root(dir.path().toUtf8())
{}

QByteArray CGenerationFixture::Path(const QByteArray& relative) const
{
    return root + '/' + relative;
}

void CGenerationFixture::AddPhoto(const QByteArray& path, qint32 height, qint32 width)
{
    AppendPhoto(path, height, width);
}

QByteArray ReadBytes(const QByteArray& path)
{
    QFile file(QString::fromUtf8(path));
    // An unreadable file yields a marker rather than empty bytes, so it cannot match an expected
    // empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QByteArray& path, const QByteArray& bytes)
{
    QFile file(QString::fromUtf8(path));
    // Truncate drops the old content; success needs every byte written and a successful flush.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

bool MakeFolder(const QByteArray& path)
{
    return QDir().mkpath(QString::fromUtf8(path));
}

/*
 * Writes a plain colour as a small PNG in a folder and hands back the file's path. The picture is
 * encoded into memory first, and the bytes go to SaveFileReplacing only once the whole image
 * exists.
 */
#include "platform/desktopwallpaper/ColorPicture.h"

#include "common/Failure.h"
#include "common/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

namespace {
// Small, since every mode the desktops offer scales or repeats it anyway.
constexpr int kSide = 8;
} // namespace

bool WriteColorPicture(const QColor& color, const QString& folder, QString& path, QString* error)
{
    // An invalid QColor has no rgb value to paint, so it is refused before any folder is made.
    if (!color.isValid())
        return Fail(error, QStringLiteral("No colour was chosen for the desktop"));
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("%1: the folder cannot be made").arg(folder));
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(color.rgb());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return Fail(
            error, QStringLiteral("The picture of the colour %1 cannot be made").arg(color.name()));
    const QString target =
        QDir(folder).filePath(QStringLiteral("Colour-%1.png").arg(color.name().mid(1)));
    QString reason;
    if (!SaveFileReplacing(target, bytes, &reason))
        return Fail(error, QStringLiteral("%1: %2").arg(target, reason));
    path = target;
    return true;
}

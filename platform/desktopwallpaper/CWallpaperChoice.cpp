/*
 * Stores a choice as {"color": "#rrggbb", "picture": path}, alpha dropped. FromJson reverses it,
 * and missing keys give an invalid colour and an empty picture.
 */
#include "platform/desktopwallpaper/CWallpaperChoice.h"

namespace {
const QString kColor = QStringLiteral("color");
const QString kPicture = QStringLiteral("picture");
} // namespace

QJsonObject CWallpaperChoice::ToJson() const
{
    return QJsonObject{{kColor, color.name()}, {kPicture, strPicture}};
}

CWallpaperChoice CWallpaperChoice::FromJson(const QJsonObject& object)
{
    CWallpaperChoice choice;
    choice.color = QColor::fromString(object.value(kColor).toString());
    choice.strPicture = object.value(kPicture).toString();
    return choice;
}

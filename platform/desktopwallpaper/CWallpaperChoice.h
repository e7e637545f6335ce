#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

// What we put on the desktop: a solid colour, or a picture tiled over the
// colour.
struct CWallpaperChoice
{
    QColor color;
    QString strPicture; // absolute path; empty: the colour alone

    bool IsTiled() const { return !strPicture.isEmpty(); }
    bool operator==(const CWallpaperChoice& other) const
    {
        return color == other.color && strPicture == other.strPicture;
    }

    QJsonObject ToJson() const;
    // The choice ToJson wrote; an invalid colour when `object` is none.
    static CWallpaperChoice FromJson(const QJsonObject& object);
};

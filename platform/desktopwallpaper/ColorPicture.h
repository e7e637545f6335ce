#pragma once

#include <QColor>
#include <QString>

// A desktop whose only setting for a plain colour is a picture shows the
// colour as a small picture of it, stretched or tiled. The picture is written
// as "Colour-rrggbb.png" in `folder` (made when missing) and its path put into
// `path`; one file per colour, so that a desktop program that keeps pictures
// by path sees a new colour as a new picture.
bool WriteColorPicture(const QColor& color, const QString& folder, QString& path,
                       QString* error = nullptr);

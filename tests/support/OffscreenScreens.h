#pragma once

#include <QString>

#include <initializer_list>

// A screen of the offscreen platform: its left edge on the desktop (all
// screens start at the top), its size in logical pixels and its device
// pixel ratio.
struct COffscreenScreen
{
    const char* name;
    int x;
    int width;
    int height;
    int dpr;
};

// Makes the offscreen platform show `screens` (at 96 dpi) through its
// configuration file `configFile`; call before the application object.
// False when the file cannot be written.
bool UseOffscreenScreens(const QString& configFile,
                         std::initializer_list<COffscreenScreen> screens);

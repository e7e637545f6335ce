#pragma once

// How the desktop host draws. Without graphics hardware, OpenGL is emulated
// in software, and every frame of the slide show's cross-fade then costs
// several times what the engine's own software compositor needs; so there
// the host draws in software throughout.

#include <QString>

// False when this session has no graphics hardware to draw with: no render
// node of a graphics card in `driFolder`, or Mesa told to draw in software.
bool HasGraphicsHardware(const QString& driFolder = QStringLiteral("/dev/dri"));

// Software drawing for the host's views and the engine (--disable-gpu) when
// the session has no graphics hardware. Call once, before the application
// object exists.
void ChooseHostDrawing();

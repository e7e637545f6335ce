#pragma once

#include "platform/screen/IScreenSize.h"

// The desktop's own screens, as the window system reports them.
class CDesktopScreenSize : public IScreenSize
{
public:
    QSize GetScreenSize() const override;
    QVector<QRect> GetMonitors() const override;
    QRect GetWorkArea() const override;
};

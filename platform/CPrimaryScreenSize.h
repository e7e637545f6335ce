#pragma once

#include "platform/IScreenSize.h"

// The desktop's own screen size: the whole primary screen.
class CPrimaryScreenSize : public IScreenSize
{
public:
    QSize GetScreenSize() const override;
};

/*
 * Reports the whole primary screen's size in device pixels.
 */
#include "platform/CPrimaryScreenSize.h"

QSize CPrimaryScreenSize::GetScreenSize() const
{
    return GetScreenPixels(nullptr);
}

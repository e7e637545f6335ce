#pragma once

#include <QtGlobal>

class QWidget;

// The desktop's colour chooser. Colours are 0x00BBGGRR, red in the low byte,
// as the document keeps them. Tests answer with a prepared colour instead of
// waiting on a modal dialog.
class IColorChooser
{
public:
    virtual ~IColorChooser() = default;
    // Lets the user pick a colour, starting from `color`; true when the user
    // confirmed, and `color` then holds the choice. The chooser offers the
    // sixteen `custom` colours and writes back what the user made of them.
    virtual bool ChooseColor(QWidget* parent, quint32& color, quint32 (&custom)[16]) = 0;
};

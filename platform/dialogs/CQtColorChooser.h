#pragma once

#include "platform/dialogs/IColorChooser.h"

#include <QColor>

// The colour chooser of the desktop, through QColorDialog.
class CQtColorChooser : public IColorChooser
{
public:
    bool ChooseColor(QWidget* parent, quint32& color, quint32 (&custom)[16]) override;

    static QColor ToQColor(quint32 color);
    static quint32 FromQColor(const QColor& color);
};

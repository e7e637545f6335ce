#include "platform/dialogs/CQtColorChooser.h"

#include <QColorDialog>

QColor CQtColorChooser::ToQColor(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

quint32 CQtColorChooser::FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

bool CQtColorChooser::ChooseColor(QWidget* parent, quint32& color, quint32 (&custom)[16])
{
    // QColorDialog keeps one set of custom colours for the whole program; the
    // document's set is put in before and taken back after, so the set the
    // user edits is the one that is stored between runs.
    const int count = qMin(QColorDialog::customCount(), 16);
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, ToQColor(custom[i]));

    QColorDialog dialog(ToQColor(color), parent);
    // The desktop's own dialog may not show the custom colours at all.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool confirmed = dialog.exec() == QDialog::Accepted;

    // Custom colours the user added are kept even when the choice itself is
    // cancelled, as they are in the chooser's own grid.
    for (int i = 0; i < count; ++i)
        custom[i] = FromQColor(QColorDialog::customColor(i));
    if (confirmed)
        color = FromQColor(dialog.selectedColor());
    return confirmed;
}

#pragma once

#include "common/CBitmapResource.h"

#include <QWidget>

// A picture control that shows a bitmap scaled to its client area with the
// bitmap's proportions kept, at the control's top left. The rest of the
// control keeps its background.
class CScaledBitmap : public QWidget
{
    Q_OBJECT
public:
    // `templateBitmap` is the bitmap the control shows before any fitting.
    explicit CScaledBitmap(int templateBitmap, QWidget* parent = nullptr);

    // Scales bitmap `number` (0: the one the control shows now) into the
    // control and shows it. False when there is no such bitmap.
    bool FitBitmap(int number);

    int CurrentBitmap() const { return m_nBitmap; }
    QSize ScaledSize() const { return m_scaled; }

    // The fitting rule: the side that binds takes the control's size, the
    // other is cut toward zero.
    static QSize FitSize(const QSize& client, const QSize& bitmap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nBitmap;
    CBitmapResource m_source;
    QSize m_scaled;
    bool m_bFitted = false;
};

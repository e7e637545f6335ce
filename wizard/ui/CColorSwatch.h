#pragma once

#include <QColor>
#include <QFrame>

// The sunken, black-framed sample of a colour page: its whole inside is
// filled with the page's current colour.
class CColorSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    QColor GetColor() const { return m_color; }
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
};

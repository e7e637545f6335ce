#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Up and down arrows that step the number in a buddy edit within a range.
// The range limits only the arrows: the edit keeps whatever the user types,
// and the page checks that when it is left.
class CUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit CUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // The number in the buddy; false when it holds none.
    bool GetPos(int& pos) const;
    // Writes `pos` into the buddy as a decimal number.
    void SetPos(int pos);
    // One step up (+1) or down (-1), kept within the range.
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_nLower = 0;
    int m_nUpper = 100;
};

/*
 * Stacks two auto-repeating arrow buttons beside a buddy line edit and sends both their clicks and
 * the Up and Down keys typed in the edit to Step. Step reads the edit's number, moves it by one
 * and clamps it to the range. The edit's text is the only store of the value, so nothing here can
 * fall out of step with what the user typed.
 */
#include "wizard/ui/CUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CUpDown::CUpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy)
{
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // The edit keeps the focus; the arrow keys there do the same.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    m_buddy->installEventFilter(this);
}

void CUpDown::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

bool CUpDown::GetPos(int& pos) const
{
    bool ok = false;
    const int value = m_buddy->text().toInt(&ok);
    if (ok)
        pos = value;
    return ok;
}

void CUpDown::SetPos(int pos)
{
    m_buddy->setText(QString::number(pos));
}

void CUpDown::Step(int delta)
{
    int pos = 0;
    // A buddy without a number starts from the bottom of the range.
    if (!GetPos(pos))
        pos = m_nLower - delta;
    SetPos(qBound(m_nLower, pos + delta, m_nUpper));
    m_buddy->selectAll();
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are taken only while this widget is enabled, so a disabled spinner leaves Up and Down
    // to the edit; every other key and event passes on.
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

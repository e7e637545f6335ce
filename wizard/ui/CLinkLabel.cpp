#include "wizard/ui/CLinkLabel.h"

#include "common/CBitmapResource.h"
#include "platform/dialogs/IMessageBox.h"
#include "platform/shell/IUrlLauncher.h"
#include "wizard/resources/ResourceIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

CLinkLabel::CLinkLabel(IUrlLauncher& urls, IMessageBox& messages, QWidget* parent)
    : QLabel(parent), m_urls(urls), m_messages(messages)
{
    m_font = font();
    m_font.setBold(true);
    m_font.setUnderline(true);
    setFont(m_font);
    setCursor(HandCursor(devicePixelRatioF()));
    // Reachable from the keyboard too: Tab to it, Space opens it.
    setFocusPolicy(Qt::TabFocus);
}

QCursor CLinkLabel::HandCursor(qreal devicePixelRatio)
{
    const CBitmapResource picture(IDC_HAND);
    const QPixmap pixmap = picture.Render(picture.Size(), devicePixelRatio);
    if (pixmap.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(pixmap, IDC_HAND_HOTSPOT_X, IDC_HAND_HOTSPOT_Y);
}

void CLinkLabel::Open()
{
    const QString target = m_strTarget.isEmpty() ? text() : m_strTarget;
    if (target.isEmpty())
        return;
    const QUrl url = QUrl::fromUserInput(target);
    if (m_urls.OpenUrl(url))
        return;
    // The answer does not matter: either way the user knows where to go.
    m_messages.Show(QStringLiteral("Start your web browser and visit ") + target,
                    MessageButtons::OkCancel);
}

void CLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    QLabel::mousePressEvent(event);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a click on the link opens it: not a press dragged off it, and not
    // a release whose press went elsewhere (such as the click that asks
    // "What's This?" about the link).
    const bool click = event->button() == Qt::LeftButton && m_bPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    if (click)
        Open();
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Open();
        return;
    }
    QLabel::keyPressEvent(event);
}

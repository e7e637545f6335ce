#include "wizard/ui/CIntroPage.h"

#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

#include <QEvent>
#include <QLabel>
#include <QTimerEvent>
#include <QWindow>

int CIntroPage::m_nTypedCount = 0;

CIntroPage::CIntroPage(const CPageContext& context, const QString& caption)
    : CPanelPage(context, caption, QString())
{}

bool CIntroPage::OnInitDialog()
{
    CPanelPage::OnInitDialog();
    if (QWidget* heading = GetDlgItem(IDC_HEADING))
        heading->setFont(m_fontHeading);
    m_strFullHeading = LoadString(IDS_FULL_HEADING);
    m_nHeadingLength = int(m_strFullHeading.size());
    m_bTypingDue = true;
    StartTypingWhenVisible();
    SetDescription(LoadString(IDS_INTRO_TEXT));
    if (auto* line = qobject_cast<QLabel*>(GetDlgItem(IDC_LINE)))
        line->setText(QStringLiteral("Glimmerbox version 1.50 \u2014 Quorval Software"));
    return true;
}

bool CIntroPage::DoDataExchange(bool bSaveAndValidate)
{
    auto* heading = qobject_cast<QLabel*>(GetDlgItem(IDC_HEADING));
    if (!heading)
        return true;
    if (bSaveAndValidate)
        m_strHeading = heading->text();
    else
        heading->setText(m_strHeading);
    return true;
}

// The user should see the heading being typed from its first letter, so the
// typewriter waits until the page is on the screen: the wizard's window is
// made and mapped after its first page.
void CIntroPage::StartTypingWhenVisible()
{
    if (!m_bTypingDue || m_timer.isActive())
        return;
    QWidget* sheet = window();
    QWindow* handle = sheet->windowHandle();
    if (handle != nullptr && handle->isExposed() && isVisible()) {
        sheet->removeEventFilter(this);
        handle->removeEventFilter(this);
        m_timer.start(kTypingPeriod, this);
        return;
    }
    // The window's handle exists once it is shown; then its exposure tells.
    sheet->installEventFilter(this);
    if (handle != nullptr)
        handle->installEventFilter(this);
}

bool CIntroPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == window() && event->type() == QEvent::Show) ||
        (watched == window()->windowHandle() && event->type() == QEvent::Expose)) {
        // The exposure is handled after this event has reached the window.
        QMetaObject::invokeMethod(this, &CIntroPage::StartTypingWhenVisible, Qt::QueuedConnection);
    }
    return CPanelPage::eventFilter(watched, event);
}

void CIntroPage::StopTyping()
{
    m_timer.stop();
    m_bTypingDue = false;
    window()->removeEventFilter(this);
    if (QWindow* handle = window()->windowHandle())
        handle->removeEventFilter(this);
}

void CIntroPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        OnTimer(kTypingTimer);
    else
        CPanelPage::timerEvent(event);
}

void CIntroPage::OnTimer(int nIDEvent)
{
    if (nIDEvent != kTypingTimer)
        return;
    const int n = m_nTypedCount;
    // The heading is the first n + 1 characters rather than this page's own
    // additions, so a page that starts after the count ran on still shows
    // the characters the count stands for.
    if (n < m_nHeadingLength) {
        m_strHeading = m_strFullHeading.left(n + 1);
    } else {
        StopTyping();
        m_strHeading = m_strFullHeading;
        UpdateData(false);
    }
    if (n % 2 == 0)
        UpdateData(false);
    m_nTypedCount = n + 1;
}

bool CIntroPage::OnKillActive()
{
    if (!CPanelPage::OnKillActive())
        return false;
    StopTyping();
    m_strHeading = m_strFullHeading;
    return true;
}

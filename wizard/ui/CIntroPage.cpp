#include "CIntroPage.h"

#include "ResourceIds.h"
#include "StringTable.h"

#include <QLabel>
#include <QTimerEvent>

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
    m_timer.start(kTypingPeriod, this);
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
        m_timer.stop();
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
    m_timer.stop();
    m_strHeading = m_strFullHeading;
    return true;
}

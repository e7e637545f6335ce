#pragma once

#include "wizard/ui/CPanelPage.h"

#include <QBasicTimer>

// Step 1: the introduction, which types out its heading once per run of the
// program and describes what the wizard does.
class CIntroPage : public CPanelPage
{
    Q_OBJECT
public:
    CIntroPage(const CPageContext& context, const QString& caption);

    bool OnKillActive() override;

    // One tick of the typewriter's timer (number `nIDEvent`, 1): shows one
    // more character of the heading, the heading so far at every second
    // tick, and stops the timer on the tick after the last character.
    void OnTimer(int nIDEvent);
    // True from the page's creation until the heading is complete or the
    // page is left; the ticks start once the page is first on the screen.
    bool IsTyping() const { return m_bTypingDue; }

    // Characters typed so far in this run of the program. The program never
    // resets it, so the heading is typed once per run.
    static int TypedCount() { return m_nTypedCount; }
    // Only for tests that play the typewriter more than once in one process.
    static void ResetTypedCount() { m_nTypedCount = 0; }

    // The period of the typewriter's timer, in milliseconds.
    static constexpr int kTypingPeriod = 50;
    static constexpr int kTypingTimer = 1;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartTypingWhenVisible();
    void StopTyping();

    QString m_strHeading;
    QString m_strFullHeading;
    int m_nHeadingLength = 0;
    QBasicTimer m_timer;
    bool m_bTypingDue = false;

    static int m_nTypedCount;
};

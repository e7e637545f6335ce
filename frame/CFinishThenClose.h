#pragma once

#include <functional>

class IWizardFrame;

// The Finish of a last page that does the wizard's work itself. The first
// press runs the job and leaves the page up to show how it went; since what
// the job changed cannot be undone, Finish then reads "Close" and Cancel is
// gone. The second press ends the wizard.
class CFinishThenClose
{
public:
    explicit CFinishThenClose(IWizardFrame& frame) : m_frame(frame) {}

    // For the page's OnWizardFinish: once the job has run, true (the wizard
    // ends); before, runs `job`, turns Finish into Close and returns false.
    bool OnWizardFinish(const std::function<void()>& job);
    bool IsDone() const { return m_bDone; }

private:
    IWizardFrame& m_frame;
    bool m_bDone = false;
};

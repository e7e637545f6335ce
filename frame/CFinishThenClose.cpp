/*
 * Runs the job on the first Finish and turns Finish into Close, while every later press ends the
 * wizard.
 */
#include "frame/CFinishThenClose.h"

#include "frame/IWizardFrame.h"

bool CFinishThenClose::OnWizardFinish(const std::function<void()>& job)
{
    if (m_bDone)
        return true;
    job();
    m_frame.SetFinishText(QStringLiteral("Close"));
    m_frame.CancelToClose();
    m_bDone = true;
    return false;
}

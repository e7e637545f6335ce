#pragma once

#include "frame/CFinishThenClose.h"
#include "setup/ui/CWizardPage.h"

class CScaledBitmap;

namespace setup {

// The last numbered page: ready to install; the first Finish installs and
// shows the outcome, and the button then reads "Close"; the next closes.
class CPageLast : public CWizardPage
{
    Q_OBJECT
public:
    CPageLast(const CSetupContext& context, const QString& title);

    bool OnWizardFinish() override;

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;

private:
    void SetTexts(int heading, const QString& text);

    CScaledBitmap* m_pPicture = nullptr;
    CFinishThenClose m_finish;
};

} // namespace setup

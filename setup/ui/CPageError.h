#pragma once

#include "setup/ui/CWizardPage.h"

class CScaledBitmap;

namespace setup {

// The problem page, off the numbered path: the desktop host cannot run in
// this session. Back returns to the read-me page; Next stays.
class CPageError : public CWizardPage
{
    Q_OBJECT
public:
    CPageError(const CSetupContext& context, const QString& title);

    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;

private:
    CScaledBitmap* m_pPicture = nullptr;
};

} // namespace setup

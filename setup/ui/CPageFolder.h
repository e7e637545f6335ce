#pragma once

#include "setup/ui/CWizardPage.h"

class CScaledBitmap;

namespace setup {

// The choice of the install folder, written into the choices for the last
// page to install into: shown read-only, changed only through "&Change",
// which appends "DeskReel" to the folder chosen.
class CPageFolder : public CWizardPage
{
    Q_OBJECT
public:
    CPageFolder(const CSetupContext& context, const QString& title);

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;

private:
    void OnChange();

    CScaledBitmap* m_pPicture = nullptr;
};

} // namespace setup

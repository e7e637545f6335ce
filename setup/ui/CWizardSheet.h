#pragma once

#include "frame/CWizardFrame.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/ui/CSetupChoices.h"
#include "setup/ui/CSetupServices.h"

namespace setup {

// The installer: four numbered pages and the problem page on the frame both
// programs share, with the install engine and the user's choices they work on.
class CWizardSheet : public CWizardFrame
{
    Q_OBJECT
public:
    explicit CWizardSheet(const CSetupServices& services, QWidget* parent = nullptr);
    ~CWizardSheet() override;

    const CSetupChoices& GetChoices() const { return m_choices; }

protected:
    // Every help request opens the installer's one topic.
    quint32 HelpTopic() const override;

private:
    CSetupServices m_services;
    CInstallEngine m_engine;
    CSetupChoices m_choices;
};

} // namespace setup

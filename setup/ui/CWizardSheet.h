#pragma once

#include "frame/CWizardFrame.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/ui/CSetupServices.h"

class CPageFolder;

// The installer: four numbered pages and the problem page on the frame both
// programs share, and the install engine they work with.
class CWizardSheet : public CWizardFrame
{
    Q_OBJECT
public:
    explicit CWizardSheet(const CSetupServices& services, QWidget* parent = nullptr);
    ~CWizardSheet() override;

    // Installs into the folder page's folder; true when all of it succeeded.
    bool Install(QString* error);
    CInstallEngine& GetEngine() { return m_engine; }
    const CSetupServices& GetServices() const { return m_services; }

protected:
    // Every help request opens the installer's one topic.
    quint32 HelpTopic() const override;

private:
    CSetupServices m_services;
    CInstallEngine m_engine;
    CPageFolder* m_pFolder = nullptr;
};

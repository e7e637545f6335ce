#pragma once

#include "wizard/ui/CWizardServices.h"

// The wizard program's life: load the settings of the last run, run the
// wizard, and store the settings again when it ends with Finish.
class CPhotoApp
{
public:
    explicit CPhotoApp(const CWizardServices& services) : m_services(services) {}

    // Runs the whole program; returns the sheet's result (ID_WIZFINISH or IDCANCEL).
    int InitInstance();

private:
    CWizardServices m_services;
};

/*
 * Runs the installer's wizard sheet modally, using the services it was given.
 */
#include "setup/app/CSetupApp.h"

#include "setup/ui/CWizardSheet.h"

namespace setup {

void CSetupApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    sheet.DoModal();
}

} // namespace setup

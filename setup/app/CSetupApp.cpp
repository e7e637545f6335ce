#include "setup/app/CSetupApp.h"

#include "setup/ui/CWizardSheet.h"

void CSetupApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    sheet.DoModal();
}

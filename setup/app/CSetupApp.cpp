#include "CSetupApp.h"

#include "CWizardSheet.h"

void CSetupApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    sheet.DoModal();
}

#include "CPhotoApp.h"

#include "CWizardSheet.h"
#include "ResourceIds.h"

int CPhotoApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    sheet.GetPhotoDoc().Load();
    const int result = sheet.DoModal();
    if (result == ID_WIZFINISH)
        sheet.GetPhotoDoc().Save();
    return result;
}

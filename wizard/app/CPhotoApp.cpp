#include "wizard/app/CPhotoApp.h"

#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CWizardSheet.h"

int CPhotoApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    sheet.GetPhotoDoc().Load();
    const int result = sheet.DoModal();
    if (result == ID_WIZFINISH)
        sheet.GetPhotoDoc().Save();
    return result;
}

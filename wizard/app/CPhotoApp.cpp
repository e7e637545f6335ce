#include "wizard/app/CPhotoApp.h"

#include "platform/dialogs/IMessageBox.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CWizardSheet.h"

int CPhotoApp::InitInstance()
{
    CWizardSheet sheet(m_services);
    CPhotoDoc& doc = sheet.GetPhotoDoc();
    doc.Load();
    const int result = sheet.DoModal();
    QString reason;
    // The desktop already shows the new slide show; the user must learn that
    // the wizard will not remember it next time.
    if (result == ID_WIZFINISH && !doc.Save(&reason))
        m_services.messages.Show(LoadString(IDS_MSG_SAVE_FAILED).arg(doc.GetPath(), reason));
    return result;
}

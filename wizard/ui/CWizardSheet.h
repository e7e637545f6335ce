#pragma once

#include "frame/CWizardFrame.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/ui/CWizardServices.h"

class CReSelectPage;
class CWizardPage;

// The wallpaper wizard: the settings document and the ten pages, their order
// and captions, on the frame both programs share.
class CWizardSheet : public CWizardFrame
{
    Q_OBJECT
public:
    explicit CWizardSheet(const CWizardServices& services, QWidget* parent = nullptr);
    ~CWizardSheet() override;

    CPhotoDoc& GetPhotoDoc() { return m_doc; }
    const CWizardServices& GetServices() const { return m_services; }

    CWizardPage* GetPage(int index) const;
    CWizardPage* GetActivePage() const;
    CReSelectPage* GetReSelectPage() const { return m_pReSelect; }

private:
    CWizardServices m_services;
    CPhotoDoc m_doc;
    CReSelectPage* m_pReSelect = nullptr;
};

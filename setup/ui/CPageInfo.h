#pragma once

#include "setup/ui/CWizardPage.h"

class CScaledBitmap;

namespace setup {

// The introduction: the banner, the introduction text, and a side picture
// that shows the next of five pictures every two seconds while the page is
// active, on the services' ticker.
class CPageInfo : public CWizardPage
{
    Q_OBJECT
public:
    CPageInfo(const CSetupContext& context, const QString& title);
    ~CPageInfo() override;

    bool OnSetActive() override;
    bool OnKillActive() override;

    // The picture the cycle is at, 0 to 4; one for the whole program, so
    // the cycle goes on where it was when the page comes back.
    static int SlideIndex() { return s_nSlide; }

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;

private:
    void OnTimer();

    static int s_nSlide;
    CScaledBitmap* m_pBanner = nullptr;
    CScaledBitmap* m_pSide = nullptr;
};

} // namespace setup

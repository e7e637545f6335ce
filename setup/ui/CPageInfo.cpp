/*
 * Runs the introduction page's slide show. OnSetActive starts the shared ticker with OnTimer as
 * its callback, and OnKillActive and the destructor stop it, so the callback runs only while this
 * page is the active one. OnTimer advances the program-wide slide index and loads the matching
 * picture into the side bitmap.
 */
#include "setup/ui/CPageInfo.h"

#include "common/CScaledBitmap.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CSetupServices.h"
#include "setup/ui/ITicker.h"

#include <QPlainTextEdit>

namespace setup {

// Starts at 0, which is the first slide picture, matching the side bitmap that BuildTemplate
// creates.
int CPageInfo::s_nSlide = 0;

namespace {
constexpr int kSlides = 5;
constexpr int kSlideMs = 2000;
} // namespace

CPageInfo::CPageInfo(const CSetupContext& context, const QString& title)
    : CWizardPage(context, title, IDD_SETUP_INFO)
{}

CPageInfo::~CPageInfo()
{
    // The ticker outlives the page; it must not call a page that is gone.
    GetServices().ticker.Stop();
}

void CPageInfo::BuildTemplate()
{
    SetWhiteBackground();
    AddBackground();
    m_pBanner = AddControl<CScaledBitmap>(1004, this, IDB_INFO_BANNER);
    m_pBanner->setGeometry(DluRect(7, 4, 252, 34));
    m_pSide = AddControl<CScaledBitmap>(1001, this, IDB_INFO_SLIDE_FIRST);
    m_pSide->setGeometry(DluRect(7, 44, 96, 106));
    AddTextBox(1000, DluRect(110, 44, 149, 106), false);
}

bool CPageInfo::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_pSide->FitBitmap(0);
    m_pBanner->FitBitmap(0);
    auto* text = static_cast<QPlainTextEdit*>(GetDlgItem(1000));
    text->setPlainText(LoadSetupString(IDS_SETUP_INTRO));
    text->setFont(m_fontHeading);
    return true;
}

bool CPageInfo::OnSetActive()
{
    GetServices().ticker.Start(kSlideMs, [this] { OnTimer(); });
    return CWizardPage::OnSetActive();
}

bool CPageInfo::OnKillActive()
{
    // When the base refuses to let the page go, the page stays shown and the slide show keeps
    // running.
    if (!CWizardPage::OnKillActive())
        return false;
    GetServices().ticker.Stop();
    return true;
}

void CPageInfo::OnTimer()
{
    // Wraps from 4 back to 0. For example, index 2 becomes 3 and shows picture 106; index 4
    // becomes 0 and shows 103.
    s_nSlide = (s_nSlide + 1) % kSlides;
    // Drawing is held off while the picture is replaced, and update() then schedules a single
    // repaint.
    m_pSide->setUpdatesEnabled(false);
    m_pSide->FitBitmap(IDB_INFO_SLIDE_FIRST + s_nSlide);
    m_pSide->setUpdatesEnabled(true);
    m_pSide->update();
}

} // namespace setup

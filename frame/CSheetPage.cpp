/*
 * Gives each page its life cycle. Create builds the controls once, after which OnInitDialog loads
 * the data and records the page's 1-based position from the frame. OnSetActive requests the
 * buttons for that position, and OnKillActive saves and validates the data before the frame moves
 * on.
 */
#include "frame/CSheetPage.h"

#include "common/DialogUnits.h"
#include "frame/IWizardFrame.h"

CSheetPage::CSheetPage(IWizardFrame& frame, const QString& title, int nTemplate)
    : m_frame(frame), m_strTitle(title), m_nTemplate(nTemplate)
{
    m_fontHeading = font();
    m_fontHeading.setBold(true);
}

QWidget* CSheetPage::GetDlgItem(int id) const
{
    // Controls are found by the number AddControl stores as their object name, and findChild
    // searches all descendants.
    return findChild<QWidget*>(QString::number(id));
}

QSize CSheetPage::Dlu(int x, int y) const
{
    return DluToPixels(font(), x, y);
}

bool CSheetPage::UpdateData(bool bSaveAndValidate)
{
    return DoDataExchange(bSaveAndValidate);
}

// The base has no data to move and never refuses a value.
bool CSheetPage::DoDataExchange(bool)
{
    return true;
}

void CSheetPage::Create()
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    BuildTemplate();
    OnInitDialog();
}

bool CSheetPage::OnInitDialog()
{
    UpdateData(false);
    // GetPageIndex is 0-based and gives -1 for a page that was never added, so such a page gets
    // position 0.
    m_nPosition = m_frame.GetPageIndex(this) + 1;
    return true;
}

bool CSheetPage::OnSetActive()
{
    // Position 1 is tested first, so a wizard with only one page gets just Next.
    if (m_nPosition == 1)
        m_frame.SetWizardButtons(PSWIZB_NEXT);
    else if (m_nPosition == m_frame.GetNumberedPages())
        m_frame.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    else
        m_frame.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The first activation follows the window's creation, which transferred
    // the data already.
    if (m_bActivatedBefore)
        UpdateData(false);
    m_bActivatedBefore = true;
    return true;
}

bool CSheetPage::OnKillActive()
{
    return UpdateData(true);
}

int CSheetPage::OnWizardBack()
{
    return 0;
}

int CSheetPage::OnWizardNext()
{
    return 0;
}

bool CSheetPage::OnWizardFinish()
{
    return true;
}

/*
 * Common base for the installer pages. It holds the shared setup context and provides the helpers
 * the pages use in BuildTemplate: a white palette, a full-page background picture, rectangles in
 * dialog units, and read-only text boxes.
 */
#include "setup/ui/CWizardPage.h"

#include "common/CScaledBitmap.h"
#include "setup/resources/SetupIds.h"

#include <QPlainTextEdit>

namespace setup {

CWizardPage::CWizardPage(const CSetupContext& context, const QString& title, int nTemplate)
    : CSheetPage(context.frame, title, nTemplate), m_context(context)
{}

bool CWizardPage::OnInitDialog()
{
    CSheetPage::OnInitDialog();
    // Only pages that called AddBackground have a background to fit.
    if (m_pBackground)
        m_pBackground->FitBitmap(0);
    return true;
}

void CWizardPage::AddBackground()
{
    // Pages call this before adding their other controls; since Qt stacks later siblings on top,
    // the picture then lies beneath them.
    m_pBackground = new CScaledBitmap(IDB_SETUP_BACKGROUND, this);
    m_pBackground->setGeometry(DluRect(0, 0, 266, 157));
}

void CWizardPage::SetWhiteBackground()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // Without auto-fill the Window colour is not painted behind the page.
    setAutoFillBackground(true);
}

QRect CWizardPage::DluRect(int x, int y, int width, int height) const
{
    // Both the corner and the size go through Dlu, so DluRect(7, 7, 96, 143) gives a pixel offset
    // from (7, 7) and a pixel size from (96, 143).
    const QSize origin = Dlu(x, y);
    return QRect(QPoint(origin.width(), origin.height()), Dlu(width, height));
}

QPlainTextEdit* CWizardPage::AddTextBox(int id, const QRect& rect, bool border)
{
    auto* box = AddControl<QPlainTextEdit>(id, this);
    box->setReadOnly(true);
    box->setGeometry(rect);
    if (!border)
        box->setFrameShape(QFrame::NoFrame);
    return box;
}

} // namespace setup

#include "setup/ui/CWizardPage.h"

#include "setup/ui/CWizardSheet.h"

#include <QPlainTextEdit>

CWizardPage::CWizardPage(CWizardSheet& sheet, const QString& title, int nTemplate)
    : CSheetPage(sheet, title, nTemplate), m_sheet(sheet)
{}

const CSetupServices& CWizardPage::GetServices() const
{
    return m_sheet.GetServices();
}

void CWizardPage::SetWhiteBackground()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

QRect CWizardPage::DluRect(int x, int y, int width, int height) const
{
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

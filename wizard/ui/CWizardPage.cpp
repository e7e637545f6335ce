#include "CWizardPage.h"

#include "CScaledBitmap.h"
#include "CWizardSheet.h"
#include "DialogUnits.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QBoxLayout>
#include <QLabel>

CWizardPage::CWizardPage(const QString& caption, int nTemplate, const CPageTemplate& layout)
    : m_layout(layout), m_strTitle(caption), m_nTemplate(nTemplate)
{
    m_fontHeading = font();
    m_fontHeading.setBold(true);
}

QString CWizardPage::GetTitle() const
{
    return m_strTitle.isEmpty() ? LoadString(IDS_WIZARD_NAME) : m_strTitle;
}

CPhotoDoc* CWizardPage::GetPhotoDoc() const
{
    return m_pSheet ? &m_pSheet->GetPhotoDoc() : nullptr;
}

const CWizardServices& CWizardPage::GetServices() const
{
    return m_pSheet->GetServices();
}

QWidget* CWizardPage::GetDlgItem(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

QSize CWizardPage::Dlu(int x, int y) const
{
    return DluToPixels(font(), x, y);
}

bool CWizardPage::UpdateData(bool bSaveAndValidate)
{
    return DoDataExchange(bSaveAndValidate);
}

bool CWizardPage::DoDataExchange(bool)
{
    return true;
}

void CWizardPage::Create()
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    BuildTemplate();
    OnInitDialog();
}

void CWizardPage::BuildTemplate()
{
    m_header = AddControl<CScaledBitmap>(IDC_HEADER, this, m_layout.nHeaderBitmap);
    auto* heading = AddControl<QLabel>(IDC_HEADING, this, m_layout.strHeading);
    heading->setWordWrap(true);
    auto* description = AddControl<QLabel>(IDC_DESCRIPTION, this);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* content = new QWidget(this);

    auto* column = new QVBoxLayout;
    column->addWidget(heading);
    column->addWidget(description);
    column->addWidget(content, 1);

    QBoxLayout* outer = nullptr;
    switch (m_layout.placement) {
    case HeaderPlacement::Left:
        m_header->setFixedSize(Dlu(80, 174));
        outer = new QHBoxLayout(this);
        outer->addWidget(m_header, 0, Qt::AlignTop);
        outer->addLayout(column, 1);
        break;
    case HeaderPlacement::Top:
        m_header->setFixedSize(Dlu(286, 55));
        outer = new QVBoxLayout(this);
        outer->addWidget(m_header);
        outer->addLayout(column, 1);
        break;
    case HeaderPlacement::Bottom:
        m_header->setFixedSize(Dlu(286, 40));
        outer = new QVBoxLayout(this);
        outer->addLayout(column, 1);
        outer->addWidget(m_header);
        break;
    }
    outer->setContentsMargins(0, 0, 0, 0);
    CreateControls(content);
}

void CWizardPage::CreateControls(QWidget*) {}

bool CWizardPage::OnInitDialog()
{
    UpdateData(false);
    if (m_header)
        m_header->FitBitmap(0);
    if (QWidget* heading = GetDlgItem(IDC_HEADING))
        heading->setFont(m_fontHeading);
    m_nPosition = m_pSheet->GetPageIndex(this) + 1;
    return true;
}

bool CWizardPage::OnSetActive()
{
    const int numbered = m_pSheet->m_nNumberedPages;
    if (m_nPosition == 1)
        m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    else if (m_nPosition == numbered)
        m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    else
        m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The first activation follows the window's creation, which transferred
    // the data already.
    if (m_bActivatedBefore)
        UpdateData(false);
    m_bActivatedBefore = true;
    return true;
}

bool CWizardPage::OnKillActive()
{
    return UpdateData(true);
}

int CWizardPage::OnWizardBack()
{
    return 0;
}

int CWizardPage::OnWizardNext()
{
    return 0;
}

bool CWizardPage::OnWizardFinish()
{
    return true;
}

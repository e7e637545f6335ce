/*
 * Builds the frame every wizard page shares: a header picture, a heading and a description placed
 * around a content widget that the subclass fills through CreateControls. The template's header
 * placement decides whether the picture sits left, above or below. OnInitDialog then fits the
 * header bitmap and gives the heading its font, finding the heading by id and skipping whichever
 * control is absent.
 */
#include "wizard/ui/CWizardPage.h"

#include "common/CScaledBitmap.h"
#include "wizard/resources/ResourceIds.h"

#include <QBoxLayout>
#include <QLabel>

CWizardPage::CWizardPage(const CPageContext& context, const QString& caption, int nTemplate,
                         const CPageTemplate& layout)
    : CSheetPage(context.frame, caption, nTemplate), m_layout(layout), m_doc(context.doc),
      m_services(context.services)
{}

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
    // Stretch 1 gives the content area all spare height, while the heading and the description
    // keep their natural size.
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
    // CreateControls runs last, once the content widget is in its layout and m_header is set, so
    // subclasses can place controls beside it.
    CreateControls(content);
}

void CWizardPage::CreateControls(QWidget*) {}

bool CWizardPage::OnInitDialog()
{
    CSheetPage::OnInitDialog();
    if (m_header)
        m_header->FitBitmap(0);
    if (QWidget* heading = GetDlgItem(IDC_HEADING))
        heading->setFont(m_fontHeading);
    return true;
}

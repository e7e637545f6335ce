/*
 * Builds the white panel page that the introduction and the final page share. BuildTemplate makes
 * a sunken frame coloured from a picture resource, and puts the fixed-size header picture beside a
 * column holding the banner, heading, description and bottom line. It then wraps the frame in an
 * outer margin. The bottom line comes from an overridable hook, so a subclass can supply a richer
 * widget that still takes the line's number and layout. OnInitDialog fits the banner once the base
 * has initialized the page, and SetDescription writes the description text by control number.
 */
#include "wizard/ui/CPanelPage.h"

#include "common/CBitmapResource.h"
#include "common/CScaledBitmap.h"
#include "wizard/resources/ResourceIds.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace {
// The panel takes the colour of its picture's corner, as a centred picture
// control fills the space around its picture.
QColor PanelColor()
{
    const CBitmapResource panel(IDB_WHITE_PANEL);
    // The whole picture is rendered down to one pixel at ratio 1.0; if it cannot be rendered the
    // image is null and the panel falls back to plain white.
    const QImage corner = panel.Render(QSize(1, 1), 1.0).toImage();
    return corner.isNull() ? QColor(Qt::white) : QColor(corner.pixel(0, 0));
}
} // namespace

CPanelPage::CPanelPage(const CPageContext& context, const QString& caption, const QString& heading)
    : CWizardPage(context, caption, IDD_INTRO,
                  {IDB_HEADER_PORTRAIT, HeaderPlacement::Left, heading})
{}

void CPanelPage::BuildTemplate()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The panel is white whatever the desktop's colours are, so its text is
    // dark whatever they are too.
    QPalette colors = panel->palette();
    const QColor white = PanelColor();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        colors.setColor(role, white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        colors.setColor(role, Qt::black);
    panel->setPalette(colors);
    // Without automatic fill the palette's Window colour would not be painted behind the panel's
    // children.
    panel->setAutoFillBackground(true);

    m_header = AddControl<CScaledBitmap>(IDC_HEADER, panel, m_layout.nHeaderBitmap);
    m_header->setFixedSize(Dlu(89, 168));
    m_banner = AddControl<CScaledBitmap>(IDC_BANNER, panel, IDB_BANNER);
    m_banner->setFixedSize(Dlu(170, 36));

    auto* heading = AddControl<QLabel>(IDC_HEADING, panel, m_layout.strHeading);
    heading->setFixedSize(Dlu(175, 35));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* description = AddControl<QLabel>(IDC_DESCRIPTION, panel);
    description->setFixedSize(Dlu(175, 75));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel* line = CreateBottomLine(panel);
    // The line is named by hand because the hook, not AddControl, makes it; the introduction looks
    // it up as IDC_LINE.
    line->setObjectName(QString::number(IDC_LINE));
    line->setFixedSize(Dlu(175, 12));
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(Dlu(0, 3).height());
    column->addWidget(m_banner, 0, Qt::AlignRight);
    column->addWidget(heading);
    column->addWidget(description);
    // The stretch keeps the bottom line at the foot of the panel, whatever height the page is
    // given.
    column->addStretch(1);
    column->addWidget(line);

    auto* inside = new QHBoxLayout(panel);
    const QSize margin = Dlu(3, 3);
    inside->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
    inside->setSpacing(Dlu(7, 0).width());
    inside->addWidget(m_header, 0, Qt::AlignTop);
    inside->addLayout(column);
    inside->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    const QSize edge = Dlu(4, 4);
    outer->setContentsMargins(edge.width(), edge.height(), edge.width(), edge.height());
    outer->addWidget(panel);
}

QLabel* CPanelPage::CreateBottomLine(QWidget* panel)
{
    return new QLabel(panel);
}

bool CPanelPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_banner->FitBitmap(0);
    return true;
}

void CPanelPage::SetDescription(const QString& text)
{
    // A missing control, or one that is not a label, is passed over silently.
    if (auto* description = qobject_cast<QLabel*>(GetDlgItem(IDC_DESCRIPTION)))
        description->setText(text);
}

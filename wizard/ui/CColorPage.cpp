/*
 * Lets the user pick a colour from a fixed list of named colours plus one custom entry, with a
 * swatch showing the choice. The page reads the document's colour when it opens and keeps the
 * working choice in m_crColor as the list selection changes. It writes the choice back through
 * SetDocColor only when the page is left. The Custom button opens the colour chooser, stores the
 * result as the document's custom entry and selects the last row, which always holds that entry.
 */
#include "wizard/ui/CColorPage.h"

#include "platform/dialogs/CQtColorChooser.h"
#include "platform/dialogs/IColorChooser.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CColorSwatch.h"
#include "wizard/ui/CWizardServices.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

CColorPage::CColorPage(const CPageContext& context, const QString& caption, int nTemplate,
                       const QString& heading)
    : CWizardPage(context, caption, nTemplate, {IDB_HEADER_SIDE, HeaderPlacement::Left, heading})
{}

// The values are COLORREF values, laid out as 0x00BBGGRR, so Red is 0x0000FF and Blue is 0xFF0000.
const QList<QPair<QString, COLORREF>>& CColorPage::NamedColors()
{
    static const QList<QPair<QString, COLORREF>> colors = {
        {QStringLiteral("Black"), 0x000000},  {QStringLiteral("White"), 0xFFFFFF},
        {QStringLiteral("Green"), 0x008000},  {QStringLiteral("Maroon"), 0x000080},
        {QStringLiteral("Olive"), 0x008080},  {QStringLiteral("Navy"), 0x800000},
        {QStringLiteral("Purple"), 0x800080}, {QStringLiteral("Grey"), 0x808080},
        {QStringLiteral("Yellow"), 0x00FFFF}, {QStringLiteral("Lime"), 0x00FF00},
        {QStringLiteral("Aqua"), 0xFFFF00},   {QStringLiteral("Fuchsia"), 0xFF00FF},
        {QStringLiteral("Silver"), 0xC0C0C0}, {QStringLiteral("Red"), 0x0000FF},
        {QStringLiteral("Blue"), 0xFF0000},   {QStringLiteral("Teal"), 0x808000},
    };
    return colors;
}

void CColorPage::CreateControls(QWidget* content)
{
    m_list = AddControl<QListWidget>(IDC_COLOR_LIST, content);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(Dlu(90, 110));
    m_swatch = AddControl<CColorSwatch>(IDC_SWATCH, content);
    m_swatch->setMinimumSize(Dlu(70, 70));
    auto* custom = AddControl<QPushButton>(IDC_CUSTOM, content, QStringLiteral("&Custom"));
    custom->setMinimumWidth(Dlu(50, 14).width());
    custom->setAutoDefault(false);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_list, 0, 0, 3, 1);
    grid->addWidget(m_swatch, 0, 1);
    grid->addWidget(custom, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(Dlu(10, 0).width());

    connect(m_list, &QListWidget::itemSelectionChanged, this, &CColorPage::OnColorSelChange);
    connect(custom, &QPushButton::clicked, this, &CColorPage::OnCustom);
}

bool CColorPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_crColor = GetDocColor();
    FillColorList(m_crColor);
    return true;
}

void CColorPage::FillColorList(COLORREF color)
{
    // The blocker stops clear() and the inserts from calling OnColorSelChange on a half-built
    // list. The handler is called once by hand at the end instead.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const auto& [name, value] : NamedColors()) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, value);
    }
    auto* custom = new QListWidgetItem(QStringLiteral("Custom Color"), m_list);
    // The custom row is appended after all the named ones. OnCustom relies on it being the last
    // row.
    custom->setData(Qt::UserRole, GetPhotoDoc()->m_crCustomEntry);

    // A colour that matches none of the named colours falls to the custom row. For example,
    // 0x123456 matches none of the 16 colours, so index stays 16 and the custom row is selected.
    int index = int(NamedColors().size());
    for (int i = 0; i < NamedColors().size(); ++i) {
        if (NamedColors()[i].second == color) {
            index = i;
            break;
        }
    }
    m_list->setCurrentRow(index);
    OnColorSelChange();
}

void CColorPage::OnColorSelChange()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the page's working colour changes here. The document gets it in OnKillActive.
    m_crColor = selected.first()->data(Qt::UserRole).toUInt();
    m_swatch->SetColor(CQtColorChooser::ToQColor(m_crColor));
}

void CColorPage::OnCustom()
{
    IColorChooser& chooser = GetServices().colors;
    CPhotoDoc* doc = GetPhotoDoc();
    COLORREF chosen = m_crColor;
    // The chooser starts from the current colour and is given the document's m_crCustom. When the
    // dialog is cancelled, the page, the list and the document are left as they were.
    if (!chooser.ChooseColor(window(), chosen, doc->m_crCustom))
        return;
    m_crColor = chosen;
    doc->m_crCustomEntry = m_crColor;
    // count() - 1 is the custom row that FillColorList appended last.
    QListWidgetItem* custom = m_list->item(m_list->count() - 1);
    custom->setData(Qt::UserRole, m_crColor);
    {
        // The handler runs once below, also when the entry was already selected.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentItem(custom);
    }
    OnColorSelChange();
}

bool CColorPage::OnKillActive()
{
    // The chosen colour reaches the document only here, when the page is deactivated. Colours
    // tried in the list before that only change m_crColor and the swatch.
    SetDocColor(m_crColor);
    return CWizardPage::OnKillActive();
}

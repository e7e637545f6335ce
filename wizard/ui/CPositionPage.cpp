#include "wizard/ui/CPositionPage.h"

#include "platform/screen/IScreenSize.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/CWizardServices.h"
#include "wizard/ui/FrameGeometry.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {
const QColor kNavy(0, 0, 128);
const QColor kOrange(255, 128, 0);
} // namespace

CPositionPage::CPositionPage(const CPageContext& context, const QString& caption)
    : CWizardPage(context, caption, IDD_POSITION,
                  {IDB_HEADER_POSITION, HeaderPlacement::Left,
                   QStringLiteral("Size and Position your Photos...")})
{}

void CPositionPage::CreateControls(QWidget* content)
{
    auto* change = AddControl<QPushButton>(IDC_CHANGE, content, QStringLiteral("&Change"));
    m_miniature = AddControl<QFrame>(IDC_SWATCH, content);
    m_miniature->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_miniature->setLineWidth(1);
    m_miniature->setFixedSize(Dlu(95, 71));
    m_miniature->installEventFilter(this);
    connect(change, &QPushButton::clicked, this, &CPositionPage::OnChange);

    auto* column = new QVBoxLayout;
    column->addWidget(m_miniature, 0, Qt::AlignRight);
    column->addWidget(change, 0, Qt::AlignRight);
    column->addStretch(1);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addLayout(column);
}

bool CPositionPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (auto* description = qobject_cast<QLabel*>(GetDlgItem(IDC_DESCRIPTION)))
        description->setText(LoadString(IDS_POSITION_TEXT));
    ShowFrame(GetPhotoDoc()->GetFrameRect());
    return true;
}

void CPositionPage::ShowFrame(const CRect& frame)
{
    m_rcMiniature = ComputeMiniature(frame, GetServices().screen.GetScreenSize(),
                                     m_miniature->contentsRect().size());
    update();
    m_miniature->update();
}

bool CPositionPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_miniature && event->type() == QEvent::Paint) {
        // The frame itself draws after this, so it stays on top.
        PaintMiniature();
        return false;
    }
    return CWizardPage::eventFilter(watched, event);
}

void CPositionPage::PaintMiniature()
{
    // Client coordinates start inside the control's sunken border.
    const QRect client = m_miniature->contentsRect();
    QPainter painter(m_miniature);
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.fillRect(QRect(0, 0, client.width(), client.height()).adjusted(2, 2, -2, -2), kNavy);
    // A frame sized past the screen's edge reaches past the control: the clip
    // cuts it there. An inverted rectangle fills nothing.
    const CRect& r = m_rcMiniature;
    if (r.right > r.left && r.bottom > r.top)
        painter.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), kOrange);
}

void CPositionPage::OnChange()
{
    const CWizardServices& services = GetServices();
    QWidget* sheet = window();
    // A Wayland client cannot learn where its window is: there the frame is
    // placed on an overlay of the output the wizard is on.
    const bool bOverlay = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QScreen* output = sheet->screen() ? sheet->screen() : QGuiApplication::primaryScreen();
    CFramePlacementDlg placement(services.help, services.messages, services.screen,
                                 bOverlay ? output : nullptr);
    const std::optional<CFramePlacement> placed =
        bOverlay ? PlaceHidden(placement) : PlaceMinimized(placement);
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
    if (!placed)
        return;
    GetPhotoDoc()->SetFrameRect(placed->rcWindow);
    GetPhotoDoc()->SetPinCorner(placed->nPin);
    ShowFrame(placed->rcWindow);
}

std::optional<CFramePlacement> CPositionPage::PlaceMinimized(CFramePlacementDlg& placement)
{
    // The desktop must be visible to place the frame on it.
    QWidget* sheet = window();
    const Qt::WindowStates before = sheet->windowState();
    sheet->setWindowState((before & ~Qt::WindowActive) | Qt::WindowMinimized);
    const std::optional<CFramePlacement> placed = placement.DoModal();
    sheet->setWindowState(before & ~(Qt::WindowMinimized | Qt::WindowActive));
    return placed;
}

std::optional<CFramePlacement> CPositionPage::PlaceHidden(CFramePlacementDlg& placement)
{
    // Wayland leaves minimizing to the compositor, which may not do it: the
    // sheet's window is hidden instead. It is hidden below the widget, which
    // would end the sheet's modal run if it were hidden itself.
    QWindow* sheet = window()->windowHandle();
    if (sheet)
        sheet->setVisible(false);
    const std::optional<CFramePlacement> placed = placement.DoModal();
    if (sheet)
        sheet->setVisible(true);
    return placed;
}

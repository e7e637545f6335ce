/*
 * Holds the preview control an IPreviewMaker makes, in a layout without margins, and forwards each
 * call to that control. When there is no control, calls that return nothing do nothing and the
 * others answer false.
 */
#include "platform/preview/CPreviewPane.h"

#include <QVBoxLayout>

CPreviewPane::CPreviewPane(IPreviewMaker& maker, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The maker may return null; the layout then stays empty and every method below checks
    // m_browser first.
    m_browser = maker.MakePreview(this);
    if (m_browser == nullptr)
        return;
    QWidget* control = m_browser->GetWidget();
    control->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(control);
    // Relays the control's load notices as the pane's own signal, so pages connect to the pane
    // rather than to the control.
    m_browser->OnDocumentComplete([this](const QUrl& url) { emit DocumentComplete(url); });
}

void CPreviewPane::Refresh()
{
    if (m_browser != nullptr)
        m_browser->Refresh();
}

void CPreviewPane::SetOffline(bool offline)
{
    if (m_browser != nullptr)
        m_browser->SetOffline(offline);
}

bool CPreviewPane::NavigateResourcePage(int page, const QString& programFolder)
{
    return m_browser != nullptr && m_browser->NavigateResourcePage(page, programFolder);
}

bool CPreviewPane::SetPreviewImage(const QString& url)
{
    return m_browser != nullptr && m_browser->SetPreviewImage(url);
}

bool CPreviewPane::GetPreviewImageSize(qint32& height, qint32& width)
{
    // The outputs are touched only when a control exists and reports an image.
    return m_browser != nullptr && m_browser->GetPreviewImageSize(height, width);
}

bool CPreviewPane::SetPreviewBackground(const QString& url)
{
    return m_browser != nullptr && m_browser->SetPreviewBackground(url);
}

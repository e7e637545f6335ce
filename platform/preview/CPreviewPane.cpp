#include "platform/preview/CPreviewPane.h"

#include <QVBoxLayout>

namespace {
CPreviewPane::Maker g_maker = nullptr;
} // namespace

CPreviewPane::CPreviewPane(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (g_maker != nullptr)
        m_browser = g_maker(this);
    if (m_browser == nullptr)
        return;
    QWidget* control = m_browser->GetWidget();
    control->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(control);
    m_browser->OnDocumentComplete([this](const QUrl& url) { emit DocumentComplete(url); });
}

void CPreviewPane::SetMaker(Maker maker)
{
    g_maker = maker;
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
    return m_browser != nullptr && m_browser->GetPreviewImageSize(height, width);
}

bool CPreviewPane::SetPreviewBackground(const QString& url)
{
    return m_browser != nullptr && m_browser->SetPreviewBackground(url);
}

#include "wizard/ui/COptionPage.h"

#include "platform/activedesktop/IActiveDesktop.h"
#include "platform/desktopwallpaper/IDesktopProgramFinder.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CWizardServices.h"

#include <QButtonGroup>
#include <QFile>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Where Next leads for each kind of background.
int NextPageFor(qint32 kind)
{
    switch (kind) {
    case BK_PATTERN:
        return IDD_BACKGROUND;
    case BK_SOLID:
        return IDD_SOLID;
    default:
        return 0;
    }
}
} // namespace

COptionPage::COptionPage(const CPageContext& context, const QString& caption)
    : CWizardPage(
          context, caption, IDD_OPTION,
          {IDB_HEADER_SIDE, HeaderPlacement::Left, QStringLiteral("Select your wallpaper...")})
{}

void COptionPage::CreateControls(QWidget* content)
{
    m_group = new QButtonGroup(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Dlu(0, 8).height());
    const QList<QPair<int, QString>> buttons = {
        {IDC_BK_WALLPAPER, QStringLiteral("I want to use my current wallpaper.")},
        {IDC_BK_PATTERN, QStringLiteral("I want a pattern.")},
        {IDC_BK_SOLID, QStringLiteral("I want a solid color.")},
    };
    for (const auto& [id, text] : buttons) {
        auto* button = AddControl<QRadioButton>(id, content, text);
        m_group->addButton(button, id);
        column->addWidget(button);
    }
    column->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, &COptionPage::OnChoose);
}

bool COptionPage::FindHtmlWallpaper(QByteArray& path) const
{
    IActiveDesktop& desktop = GetServices().activeDesktop;
    COMPONENTSOPT options;
    if (desktop.GetDesktopItemOptions(options) != AdResult::Ok || !options.fActiveDesktop)
        return false;
    QString wallpaper;
    if (desktop.GetWallpaper(wallpaper) != AdResult::Ok)
        return false;
    // ".htm" anywhere in the last six characters takes in ".htm" and ".html"
    // in any letter case. The path itself keeps its case: on this file
    // system another spelling would name another file.
    const qsizetype from = qMax<qsizetype>(0, wallpaper.size() - 6);
    if (wallpaper.indexOf(QLatin1String(".htm"), from, Qt::CaseInsensitive) < 0)
        return false;
    path = QFile::encodeName(wallpaper);
    return true;
}

bool COptionPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    CPhotoDoc* doc = GetPhotoDoc();
    qint32 kind = doc->GetBackground();
    QByteArray path;
    const bool html = FindHtmlWallpaper(path);
    // Where a desktop program draws the wallpaper, that wallpaper is the
    // current one, and it stays around our frame as it is.
    const bool drawn = GetServices().desktopProgram.Find() != EDesktopProgram::None;
    doc->SetDesktopDrawsWallpaper(drawn);
    m_group->button(IDC_BK_WALLPAPER)->setEnabled(html || drawn);
    if (html)
        doc->SetCurrentWallpaper(path);
    else if (kind == BK_WALLPAPER && !drawn)
        kind = BK_SOLID;
    // A stored kind that is none of the three (a settings file from elsewhere)
    // is taken as the solid colour, so that Next always leads somewhere the
    // page generation understands.
    if (kind != BK_SOLID && kind != BK_PATTERN && kind != BK_WALLPAPER)
        kind = BK_SOLID;
    m_group->button(kind)->setChecked(true);
    OnChoose(kind);
    return true;
}

void COptionPage::OnChoose(int kind)
{
    m_nNextPage = NextPageFor(kind);
    GetPhotoDoc()->SetBackground(kind);
}

int COptionPage::OnWizardBack()
{
    // The introduction, although the final page shares its template: the
    // first page with that template wins.
    return IDD_INTRO;
}

int COptionPage::OnWizardNext()
{
    return m_nNextPage;
}

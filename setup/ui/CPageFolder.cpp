#include "setup/ui/CPageFolder.h"

#include "common/CScaledBitmap.h"
#include "platform/dialogs/IFolderChooser.h"
#include "setup/resources/SetupIds.h"
#include "setup/ui/CWizardSheet.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

CPageFolder::CPageFolder(CWizardSheet& sheet, const QString& title)
    : CWizardPage(sheet, title, IDD_SETUP_FOLDER)
{}

QString CPageFolder::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/DeskReel");
}

void CPageFolder::BuildTemplate()
{
    m_pPicture = AddControl<CScaledBitmap>(1001, this, IDB_FOLDER);
    m_pPicture->setGeometry(DluRect(7, 7, 80, 143));
    auto* caption =
        new QLabel(QStringLiteral("Glimmerbox Desktop will be installed in this folder:"), this);
    caption->setWordWrap(true);
    caption->setGeometry(DluRect(95, 30, 164, 20));
    auto* folder = AddControl<QLineEdit>(1002, this);
    folder->setReadOnly(true);
    folder->setGeometry(DluRect(95, 54, 164, 13));
    auto* change = AddControl<QPushButton>(1003, this, QStringLiteral("&Change"));
    change->setGeometry(DluRect(209, 72, 50, 14));
    connect(change, &QPushButton::clicked, this, &CPageFolder::OnChange);
}

bool CPageFolder::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_pPicture->FitBitmap(0);
    m_strFolder = DefaultFolder();
    UpdateData(false);
    return true;
}

bool CPageFolder::DoDataExchange(bool bSaveAndValidate)
{
    auto* folder = static_cast<QLineEdit*>(GetDlgItem(1002));
    if (bSaveAndValidate)
        m_strFolder = folder->text();
    else
        folder->setText(m_strFolder);
    return true;
}

void CPageFolder::OnChange()
{
    const QByteArray chosen = GetServices().folderChooser.ChooseFolder(
        this, QStringLiteral("Where do you want Glimmerbox installed?"));
    if (chosen.isEmpty())
        return;
    m_strFolder = QFile::decodeName(chosen);
    if (!m_strFolder.endsWith(QLatin1Char('/')))
        m_strFolder += QLatin1Char('/');
    m_strFolder += QStringLiteral("DeskReel");
    UpdateData(false);
}

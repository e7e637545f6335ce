#include "setup/ui/CWizardSheet.h"

#include "setup/engine/Install.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CPageError.h"
#include "setup/ui/CPageFolder.h"
#include "setup/ui/CPageInfo.h"
#include "setup/ui/CPageLast.h"
#include "setup/ui/CPageRead.h"

#include <QIcon>

CWizardSheet::CWizardSheet(const CSetupServices& services, QWidget* parent)
    : CWizardFrame(LoadSetupString(IDS_SETUP_TITLE), QSize(266, 157), services.help,
                   services.messages, parent),
      m_services(services),
      m_engine(services.expander, services.shell, services.programFolder, services.windowsFolder)
{
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/%1.svg").arg(IDI_SETUP)));
    EnableContextHelp(false);

    const QString name = LoadSetupString(IDS_SETUP_TITLE);
    auto* error = new CPageError(*this, name);
    m_nNumberedPages = 4;
    auto numbered = [&](int step) {
        return name + QString::asprintf(" (%d of %d)", step, m_nNumberedPages);
    };
    auto* info = new CPageInfo(*this, numbered(1));
    auto* read = new CPageRead(*this, numbered(2));
    m_pFolder = new CPageFolder(*this, numbered(3));
    AddPage(info);
    AddPage(read);
    AddPage(m_pFolder);
    AddPage(new CPageLast(*this, numbered(4)));
    AddPage(error);
    Start();
}

CWizardSheet::~CWizardSheet()
{
    // The pages go before the engine they work with.
    DeletePages();
}

bool CWizardSheet::Install(QString* error)
{
    return ::Install(m_engine, m_pFolder->GetFolder(), InstallReport(), error);
}

quint32 CWizardSheet::HelpTopic() const
{
    return IDH_SETUP_CONTENTS;
}

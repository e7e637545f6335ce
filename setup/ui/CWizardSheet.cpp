/*
 * Builds the installer's window. The frame gets the setup title, its size, and the help and
 * message services, while the sheet owns the engine and the choices. Every page gets one context
 * naming the sheet, the engine, the choices and the services. Pages are added in the order info,
 * read, folder, last, then the problem page, and Start runs only once all of them are in.
 */
#include "setup/ui/CWizardSheet.h"

#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "setup/ui/CPageError.h"
#include "setup/ui/CPageFolder.h"
#include "setup/ui/CPageInfo.h"
#include "setup/ui/CPageLast.h"
#include "setup/ui/CPageRead.h"
#include "setup/ui/CSetupContext.h"

#include <QIcon>

namespace setup {

CWizardSheet::CWizardSheet(const CSetupServices& services, QWidget* parent)
    : CWizardFrame(LoadSetupString(IDS_SETUP_TITLE), QSize(266, 157), services.help,
                   services.messages, parent),
      m_services(services),
      m_engine(services.expander, services.shell, services.programFolder, services.windowsFolder)
{
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/%1.svg").arg(IDI_SETUP)));
    EnableContextHelp(false);

    const CSetupContext context{*this, m_engine, m_choices, m_services};
    const QString name = LoadSetupString(IDS_SETUP_TITLE);
    // Made before the numbered pages but added after them, so its title carries no step number and
    // it is the last page added.
    auto* error = new CPageError(context, name);
    // Set before the first title is made, because the lambda reads it at each call: the second
    // page's title ends in " (2 of 4)".
    m_nNumberedPages = 4;
    auto numbered = [&](int step) {
        return name + QString::asprintf(" (%d of %d)", step, m_nNumberedPages);
    };
    auto* info = new CPageInfo(context, numbered(1));
    auto* read = new CPageRead(context, numbered(2));
    auto* folder = new CPageFolder(context, numbered(3));
    AddPage(info);
    AddPage(read);
    AddPage(folder);
    AddPage(new CPageLast(context, numbered(4)));
    AddPage(error);
    Start();
}

CWizardSheet::~CWizardSheet()
{
    // The pages go before the engine and the choices they work on.
    DeletePages();
}

quint32 CWizardSheet::HelpTopic() const
{
    return IDH_SETUP_CONTENTS;
}

} // namespace setup

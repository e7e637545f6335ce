#include "wizard/ui/CWizardSheet.h"

#include "common/DataFileNames.h"
#include "platform/dialogs/IMessageBox.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/ui/CBackgroundPage.h"
#include "wizard/ui/CFinalPage.h"
#include "wizard/ui/CFramePage.h"
#include "wizard/ui/CIntroPage.h"
#include "wizard/ui/COptionPage.h"
#include "wizard/ui/CPositionPage.h"
#include "wizard/ui/CReSelectPage.h"
#include "wizard/ui/CSchedulePage.h"
#include "wizard/ui/CSelectPage.h"
#include "wizard/ui/CSolidPage.h"

#include <QIcon>

namespace {
QString LastRunPath(const CWizardServices& services)
{
    const CSettingsStore::CDataFile file =
        services.store.GetDataFilePath(LoadString(IDS_LASTRUN_VALUE), QLatin1String(kLastRunFile));
    ShowEach(services.messages, file.warnings);
    return file.strPath;
}
} // namespace

CWizardSheet::CWizardSheet(const CWizardServices& services, QWidget* parent)
    : CWizardFrame(LoadString(IDS_WIZARD_NAME), QSize(290, 182), services.help, services.messages,
                   parent),
      m_services(services), m_doc(LastRunPath(services))
{
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/%1.svg").arg(IDI_PROGRAM)));
    // The program's main window, not a dialog: window managers keep a dialog
    // with no owner above the whole program and will not minimize it, and
    // the position page minimizes the wizard to show the desktop.
    if (parent == nullptr)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    const QString name = LoadString(IDS_WIZARD_NAME);
    const CPageContext context{*this, m_doc, m_services};
    // The pages off the numbered path carry the wizard's name alone.
    m_pReSelect = new CReSelectPage(context, name);
    auto* pattern = new CBackgroundPage(context, name);
    auto* solid = new CSolidPage(context, name);
    m_nNumberedPages = 7;
    auto numbered = [&](int step) {
        return name + QString::asprintf(" (%d of %d)", step, m_nNumberedPages);
    };
    AddPage(new CIntroPage(context, numbered(1)));
    AddPage(new COptionPage(context, numbered(2)));
    AddPage(new CSelectPage(context, numbered(3)));
    AddPage(new CPositionPage(context, numbered(4)));
    AddPage(new CFramePage(context, numbered(5)));
    AddPage(new CSchedulePage(context, numbered(6)));
    AddPage(new CFinalPage(context, numbered(7)));
    AddPage(m_pReSelect);
    AddPage(pattern);
    AddPage(solid);
    Start();
}

CWizardSheet::~CWizardSheet()
{
    // The pages go first, in list order; the document outlives them.
    DeletePages();
}

CWizardPage* CWizardSheet::GetPage(int index) const
{
    return static_cast<CWizardPage*>(CWizardFrame::GetPage(index));
}

CWizardPage* CWizardSheet::GetActivePage() const
{
    return static_cast<CWizardPage*>(CWizardFrame::GetActivePage());
}

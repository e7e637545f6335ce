#include "CWizardSheet.h"

#include "CBackgroundPage.h"
#include "CContextHelpFilter.h"
#include "CFinalPage.h"
#include "CFramePage.h"
#include "CIntroPage.h"
#include "COptionPage.h"
#include "CPositionPage.h"
#include "CReSelectPage.h"
#include "CSchedulePage.h"
#include "CSelectPage.h"
#include "CSettingsStore.h"
#include "CSolidPage.h"
#include "DataFileNames.h"
#include "DialogUnits.h"
#include "HelpRequest.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QWhatsThis>

namespace {
QString LastRunPath(CSettingsStore& store)
{
    return store.GetDataFilePath(LoadString(IDS_LASTRUN_VALUE), QLatin1String(kLastRunFile));
}
} // namespace

CWizardSheet::CWizardSheet(const CWizardServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_doc(LastRunPath(services.store))
{
    const QString name = LoadString(IDS_WIZARD_NAME);
    setWindowTitle(name);
    setWindowIcon(QIcon(QStringLiteral(":/bitmaps/%1.svg").arg(IDI_PROGRAM)));

    // The pages off the numbered path carry the wizard's name alone.
    m_pReSelect = new CReSelectPage(name);
    auto* pattern = new CBackgroundPage(name);
    auto* solid = new CSolidPage(name);
    auto numbered = [&](int step) {
        return name + QString::asprintf(" (%d of %d)", step, m_nNumberedPages);
    };
    AddPage(new CIntroPage(numbered(1)));
    AddPage(new COptionPage(numbered(2)));
    AddPage(new CSelectPage(numbered(3)));
    AddPage(new CPositionPage(numbered(4)));
    AddPage(new CFramePage(numbered(5)));
    AddPage(new CSchedulePage(numbered(6)));
    AddPage(new CFinalPage(numbered(7)));
    AddPage(m_pReSelect);
    AddPage(pattern);
    AddPage(solid);

    m_stack = new QStackedWidget(this);
    for (CWizardPage* page : qAsConst(m_pages))
        m_stack->addWidget(page);
    m_stack->setFixedSize(DluToPixels(font(), 290, 182));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_btnWhatsThis = AddButton(QStringLiteral("?"), "whatsThis");
    m_btnWhatsThis->setToolTip(QStringLiteral("What's This? (Shift+F1)"));
    m_btnWhatsThis->setFixedWidth(m_btnWhatsThis->sizeHint().height());
    m_btnBack = AddButton(QStringLiteral("< &Back"), "back");
    m_btnNext = AddButton(QStringLiteral("&Next >"), "next");
    m_btnFinish = AddButton(QStringLiteral("&Finish"), "finish");
    m_btnCancel = AddButton(QStringLiteral("Cancel"), "cancel");
    m_btnHelp = AddButton(QStringLiteral("&Help"), "help");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnWhatsThis);
    buttons->addStretch(1);
    buttons->addWidget(m_btnBack);
    buttons->addWidget(m_btnNext);
    buttons->addWidget(m_btnFinish);
    buttons->addSpacing(DluToPixels(font(), 7, 0).width());
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnBack, &QPushButton::clicked, this, &CWizardSheet::OnBack);
    connect(m_btnNext, &QPushButton::clicked, this, &CWizardSheet::OnNext);
    connect(m_btnFinish, &QPushButton::clicked, this, &CWizardSheet::OnFinish);
    connect(m_btnCancel, &QPushButton::clicked, this, &CWizardSheet::OnCancel);
    connect(m_btnHelp, &QPushButton::clicked, this, &CWizardSheet::OnHelp);
    connect(m_btnWhatsThis, &QPushButton::clicked, this, &CWizardSheet::OnContextHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &CWizardSheet::OnHelp);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this), &QShortcut::activated,
            this, &CWizardSheet::OnContextHelp);
    new CContextHelpFilter(*this, m_services.help, m_services.messages);

    SetActivePage(0);
}

CWizardSheet::~CWizardSheet()
{
    // The pages go first, in list order; the document outlives them.
    for (CWizardPage* page : qAsConst(m_pages))
        delete page;
}

QPushButton* CWizardSheet::AddButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

void CWizardSheet::AddPage(CWizardPage* page)
{
    page->AttachToSheet(this);
    m_pages.append(page);
}

int CWizardSheet::GetPageIndex(const CWizardPage* page) const
{
    return int(m_pages.indexOf(const_cast<CWizardPage*>(page)));
}

int CWizardSheet::DoModal()
{
    m_nResult = IDCANCEL;
    exec();
    // The pages' windows go now: they store what they keep themselves, also
    // after Cancel, before the caller stores the document.
    for (CWizardPage* page : qAsConst(m_pages)) {
        if (page->IsCreated())
            page->OnDestroy();
    }
    return m_nResult;
}

void CWizardSheet::SetActivePage(int index)
{
    CWizardPage* page = GetPage(index);
    if (!page)
        return;
    m_nActive = index;
    page->Create();
    m_stack->setCurrentWidget(page);
    setWindowTitle(page->GetTitle());
    page->OnSetActive();
}

void CWizardSheet::SetWizardButtons(int flags)
{
    m_btnBack->setEnabled(flags & PSWIZB_BACK);
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    m_btnNext->setVisible(!finish);
    m_btnNext->setEnabled(flags & PSWIZB_NEXT);
    m_btnFinish->setVisible(finish);
    m_btnFinish->setEnabled(flags & PSWIZB_FINISH);
    QPushButton* primary = finish ? m_btnFinish : m_btnNext;
    primary->setDefault(true);
    (finish ? m_btnNext : m_btnFinish)->setDefault(false);
}

void CWizardSheet::SetFinishText(const QString& text)
{
    m_btnBack->hide();
    m_btnNext->hide();
    m_btnFinish->setText(text);
    m_btnFinish->show();
    m_btnFinish->setEnabled(true);
    m_btnFinish->setDefault(true);
}

void CWizardSheet::CancelToClose()
{
    m_btnCancel->setEnabled(false);
}

void CWizardSheet::Move(int hookResult, int step)
{
    if (hookResult == -1)
        return;
    int target = m_nActive + step;
    if (hookResult != 0) {
        target = -1;
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i]->GetTemplate() == hookResult) {
                target = i;
                break;
            }
        }
    }
    SetActivePage(target);
}

void CWizardSheet::OnBack()
{
    CWizardPage* page = GetActivePage();
    if (!m_btnBack->isEnabled() || !page->OnKillActive())
        return;
    Move(page->OnWizardBack(), -1);
}

void CWizardSheet::OnNext()
{
    CWizardPage* page = GetActivePage();
    if (!m_btnNext->isEnabled() || !page->OnKillActive())
        return;
    Move(page->OnWizardNext(), +1);
}

void CWizardSheet::OnFinish()
{
    CWizardPage* page = GetActivePage();
    if (!m_btnFinish->isEnabled() || !page->OnKillActive())
        return;
    if (page->OnWizardFinish())
        EndWizard(ID_WIZFINISH);
}

void CWizardSheet::OnCancel()
{
    if (m_btnCancel->isEnabled())
        EndWizard(IDCANCEL);
}

void CWizardSheet::EndWizard(int result)
{
    m_nResult = result;
    done(result == ID_WIZFINISH ? QDialog::Accepted : QDialog::Rejected);
}

void CWizardSheet::OnHelp()
{
    RequestHelp(m_services.help, m_services.messages, HelpCommand::Context,
                kHelpPageTopicBase + quint32(GetActivePage()->GetTemplate()));
}

void CWizardSheet::OnContextHelp()
{
    QWhatsThis::enterWhatsThisMode();
}

void CWizardSheet::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button, and does nothing once Cancel is gone.
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CWizardSheet::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // Once the desktop has been updated the close box is the Close button, so
    // closing the window never throws away the settings that made it.
    if (m_btnCancel->isEnabled())
        OnCancel();
    else
        OnFinish();
}

/*
 * A modal wizard dialog that stacks CSheetPage pages and drives them through their hooks. Back,
 * Next and Finish first ask the active page's OnKillActive, then its OnWizardBack, OnWizardNext or
 * OnWizardFinish, and Move or EndWizard acts on the answer. SetActivePage creates a page the first
 * time it is shown and lets it set the buttons through SetWizardButtons. DoModal returns IDCANCEL
 * unless EndWizard recorded ID_WIZFINISH, and it calls OnDestroy on every created page after exec.
 * The frame deletes the pages it holds when it is destroyed.
 */
#include "frame/CWizardFrame.h"

#include "common/DialogUnits.h"
#include "frame/CSheetPage.h"
#include "frame/FrameLog.h"
#include "platform/help/CContextHelpFilter.h"
#include "platform/help/HelpRequest.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QWhatsThis>

#include <utility>

CWizardFrame::CWizardFrame(const QString& caption, QSize pageSize, IHelpViewer& help,
                           IMessageBox& messages, QWidget* parent)
    : QDialog(parent), m_help(help), m_messages(messages), m_strCaption(caption)
{
    setWindowTitle(caption);

    m_stack = new QStackedWidget(this);
    // The page size is given in dialog units of the dialog's font, so the stack grows with the
    // font.
    m_stack->setFixedSize(DluToPixels(font(), pageSize.width(), pageSize.height()));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_btnWhatsThis = AddButton(QStringLiteral("?"), "whatsThis");
    m_btnWhatsThis->setToolTip(QStringLiteral("What's This? (Shift+F1)"));
    // The "?" button is made square by setting its width to its own height.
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
    // SetFixedSize keeps the dialog at the layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnBack, &QPushButton::clicked, this, &CWizardFrame::OnBack);
    connect(m_btnNext, &QPushButton::clicked, this, &CWizardFrame::OnNext);
    connect(m_btnFinish, &QPushButton::clicked, this, &CWizardFrame::OnFinish);
    connect(m_btnCancel, &QPushButton::clicked, this, &CWizardFrame::OnCancel);
    connect(m_btnHelp, &QPushButton::clicked, this, &CWizardFrame::OnHelp);
    connect(m_btnWhatsThis, &QPushButton::clicked, this, &CWizardFrame::OnContextHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &CWizardFrame::OnHelp);
    m_shortcutWhatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(m_shortcutWhatsThis, &QShortcut::activated, this, &CWizardFrame::OnContextHelp);
    EnableContextHelp(true);
}

CWizardFrame::~CWizardFrame()
{
    DeletePages();
}

QPushButton* CWizardFrame::AddButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    // With autoDefault off, Enter goes to the button that SetWizardButtons marks as default, not
    // to whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

void CWizardFrame::AddPage(CSheetPage* page)
{
    m_pages.append(page);
    // Adding a page does not create its controls; Create first runs when SetActivePage shows the
    // page.
    m_stack->addWidget(page);
}

void CWizardFrame::Start()
{
    SetActivePage(0);
}

void CWizardFrame::DeletePages()
{
    // m_pages is emptied and m_nActive reset before the deletes run, so no deleted page is still
    // listed.
    const QList<CSheetPage*> pages = std::exchange(m_pages, {});
    m_nActive = -1;
    for (CSheetPage* page : pages)
        delete page;
}

void CWizardFrame::EnableContextHelp(bool enable)
{
    m_btnWhatsThis->setVisible(enable);
    m_shortcutWhatsThis->setEnabled(enable);
    // The filter is made once and kept while help is enabled; disabling deletes it, and enabling
    // again makes a new one.
    if (enable && !m_contextHelp)
        m_contextHelp = new CContextHelpFilter(*this, m_help, m_messages);
    else if (!enable) {
        delete m_contextHelp;
        m_contextHelp = nullptr;
    }
}

int CWizardFrame::GetPageIndex(const CSheetPage* page) const
{
    // indexOf gives -1 for a page that is not in the list.
    return int(m_pages.indexOf(const_cast<CSheetPage*>(page)));
}

int CWizardFrame::DoModal()
{
    // Reset here so that ending without Finish reports IDCANCEL.
    m_nResult = IDCANCEL;
    exec();
    // The pages' windows go now: they store what they keep themselves, also
    // after Cancel, before the caller stores the document.
    for (CSheetPage* page : qAsConst(m_pages)) {
        if (page->IsCreated())
            page->OnDestroy();
    }
    return m_nResult;
}

void CWizardFrame::SetActivePage(int index)
{
    // When there is no page for the index, nothing changes: the active page, the title and the
    // buttons all stay as they were.
    CSheetPage* page = GetPage(index);
    if (!page)
        return;
    m_nActive = index;
    page->Create();
    m_stack->setCurrentWidget(page);
    // A page with an empty title shows the wizard's caption instead.
    setWindowTitle(page->GetTitle().isEmpty() ? m_strCaption : page->GetTitle());
    page->OnSetActive();
    qCInfo(lcFrame).noquote() << "Showing page" << index << "of" << m_strCaption;
}

void CWizardFrame::SetWizardButtons(int flags)
{
    m_btnBack->setEnabled(flags & PSWIZB_BACK);
    // PSWIZB_DISABLEDFINISH shows Finish in place of Next but leaves it disabled, because only
    // PSWIZB_FINISH enables it.
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    m_btnNext->setVisible(!finish);
    m_btnNext->setEnabled(flags & PSWIZB_NEXT);
    m_btnFinish->setVisible(finish);
    m_btnFinish->setEnabled(flags & PSWIZB_FINISH);
    QPushButton* primary = finish ? m_btnFinish : m_btnNext;
    // Only one of Next and Finish is the default button at any time.
    primary->setDefault(true);
    (finish ? m_btnNext : m_btnFinish)->setDefault(false);
}

void CWizardFrame::SetFinishText(const QString& text)
{
    // Back stays hidden from here on, because SetWizardButtons only enables or disables it; a
    // later SetWizardButtons call can show Next again.
    m_btnBack->hide();
    m_btnNext->hide();
    m_btnFinish->setText(text);
    m_btnFinish->show();
    m_btnFinish->setEnabled(true);
    m_btnFinish->setDefault(true);
}

void CWizardFrame::CancelToClose()
{
    // With Cancel disabled, OnCancel and Escape do nothing, and closing the window goes through
    // OnFinish instead.
    m_btnCancel->setEnabled(false);
}

void CWizardFrame::Move(int hookResult, int step)
{
    // A hook result of -1 stays on the page, and 0 moves by `step`. Any other value is a template
    // number, searched from the first page. Example: with page 2 active, hook 0 and step +1 go to
    // page 3; hook 40 goes to the first page whose template is 40; a template no page has leaves
    // the target at -1 for SetActivePage.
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

void CWizardFrame::OnBack()
{
    CSheetPage* page = GetActivePage();
    // When OnKillActive refuses the page's data, the page stays, since it has already told the
    // user.
    if (!m_btnBack->isEnabled() || !page->OnKillActive())
        return;
    Move(page->OnWizardBack(), -1);
}

void CWizardFrame::OnNext()
{
    CSheetPage* page = GetActivePage();
    if (!m_btnNext->isEnabled() || !page->OnKillActive())
        return;
    Move(page->OnWizardNext(), +1);
}

void CWizardFrame::OnFinish()
{
    CSheetPage* page = GetActivePage();
    // The close box also comes here once Cancel is disabled, so the page's data and its
    // OnWizardFinish still decide whether the wizard ends.
    if (!m_btnFinish->isEnabled() || !page->OnKillActive())
        return;
    if (page->OnWizardFinish())
        EndWizard(ID_WIZFINISH);
}

void CWizardFrame::OnCancel()
{
    if (m_btnCancel->isEnabled())
        EndWizard(IDCANCEL);
}

void CWizardFrame::EndWizard(int result)
{
    m_nResult = result;
    // Only ID_WIZFINISH counts as accepted.
    done(result == ID_WIZFINISH ? QDialog::Accepted : QDialog::Rejected);
}

quint32 CWizardFrame::HelpTopic() const
{
    const CSheetPage* page = GetActivePage();
    // With no active page, the topic is the base itself.
    return kHelpPageTopicBase + quint32(page ? page->GetTemplate() : 0);
}

void CWizardFrame::OnHelp()
{
    RequestHelp(m_help, m_messages, HelpCommand::Context, HelpTopic());
}

void CWizardFrame::OnContextHelp()
{
    QWhatsThis::enterWhatsThisMode();
}

void CWizardFrame::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button, and does nothing once Cancel is gone.
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CWizardFrame::closeEvent(QCloseEvent* event)
{
    // The close itself is always refused here; the window only goes away through done() in
    // EndWizard.
    event->ignore();
    // Once the changes are made the close box is the Close button, so
    // closing the window never throws away what made them.
    if (m_btnCancel->isEnabled())
        OnCancel();
    else
        OnFinish();
}

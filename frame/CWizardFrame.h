#pragma once

#include "frame/IWizardFrame.h"

#include <QDialog>
#include <QList>
#include <QSize>

class CSheetPage;
class IHelpViewer;
class IMessageBox;
class QPushButton;
class QShortcut;
class QStackedWidget;

// The wizard frame both programs run their pages in: the page stack, the
// buttons "< &Back", "&Next >", "&Finish", "Cancel" and "&Help", the "?"
// button, F1 and Shift+F1, Escape and the close box. Our own frame rather
// than QWizard, because Back follows the page order and the pages' jumps,
// not the visit history.
//
// How a program builds its sheet on it:
//  - Derive the sheet from CWizardFrame and the program's page base from
//    CSheetPage. Give each page what it works on (the document or engine,
//    the services, and `*this` as its IWizardFrame) in its constructor.
//  - In the sheet's constructor set m_nNumberedPages, build the pages with
//    their captions, AddPage() them in the order of the page list, then call
//    Start(). A page's jump result names a page by its template number: the
//    first page in list order with that template.
//  - The sheet's destructor calls DeletePages() before its own members go,
//    so that no page outlives the document or engine it was given.
//  - Override HelpTopic() where Help does not show the active page's topic
//    (0x20000 + template), and call EnableContextHelp(false) where the
//    program has no "?" mode.
class CWizardFrame : public QDialog, public IWizardFrame
{
    Q_OBJECT
public:
    // `pageSize` is the page area in dialog units.
    CWizardFrame(const QString& caption, QSize pageSize, IHelpViewer& help, IMessageBox& messages,
                 QWidget* parent = nullptr);
    ~CWizardFrame() override;

    // Runs the wizard; ID_WIZFINISH when the user finished, IDCANCEL otherwise.
    // The created pages get OnDestroy() before it returns, also after Cancel.
    int DoModal();

    int GetPageCount() const { return int(m_pages.size()); }
    CSheetPage* GetPage(int index) const { return m_pages.value(index); }
    CSheetPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }

    int GetPageIndex(const CSheetPage* page) const override;
    int GetNumberedPages() const override { return m_nNumberedPages; }
    void SetWizardButtons(int flags) override;
    void SetFinishText(const QString& text) override;
    void CancelToClose() override;

protected:
    // Appends a page to the page list; the frame owns it from now on.
    void AddPage(CSheetPage* page);
    // Shows the first page; call once, after the last AddPage().
    void Start();
    // Deletes the pages in list order.
    void DeletePages();
    // The topic Help and F1 ask for.
    virtual quint32 HelpTopic() const;
    // Shows or hides the "?" button and switches Shift+F1 and the controls'
    // popup help on or off.
    void EnableContextHelp(bool enable);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The number of steps on the numbered path.
    int m_nNumberedPages = 0;

private:
    void SetActivePage(int index);
    void Move(int hookResult, int step);
    void OnBack();
    void OnNext();
    void OnFinish();
    void OnCancel();
    void OnHelp();
    void OnContextHelp();
    void EndWizard(int result);
    QPushButton* AddButton(const QString& text, const char* name);

    IHelpViewer& m_help;
    IMessageBox& m_messages;
    QString m_strCaption;
    QList<CSheetPage*> m_pages;
    int m_nActive = -1;
    int m_nResult = IDCANCEL;

    QStackedWidget* m_stack;
    QPushButton* m_btnBack;
    QPushButton* m_btnNext;
    QPushButton* m_btnFinish;
    QPushButton* m_btnCancel;
    QPushButton* m_btnHelp;
    QPushButton* m_btnWhatsThis;
    QShortcut* m_shortcutWhatsThis;
    QObject* m_contextHelp = nullptr;
};

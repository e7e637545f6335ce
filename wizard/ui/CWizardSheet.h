#pragma once

#include "CPhotoDoc.h"
#include "CWizardServices.h"

#include <QDialog>
#include <QList>

class CReSelectPage;
class CWizardPage;
class QPushButton;
class QStackedWidget;

// Button state requests of the pages; the last request wins.
constexpr int PSWIZB_BACK = 0x1;
constexpr int PSWIZB_NEXT = 0x2;
constexpr int PSWIZB_FINISH = 0x4;
constexpr int PSWIZB_DISABLEDFINISH = 0x8;

constexpr int IDCANCEL = 2;

// The wallpaper wizard: the settings document and the ten pages, their order,
// captions and the flow between them. Our own frame rather than QWizard,
// because Back follows the page order and the pages' jumps, not the history.
class CWizardSheet : public QDialog
{
    Q_OBJECT
public:
    explicit CWizardSheet(const CWizardServices& services, QWidget* parent = nullptr);
    ~CWizardSheet() override;

    // Runs the wizard; ID_WIZFINISH when the user finished, IDCANCEL otherwise.
    int DoModal();

    CPhotoDoc& GetPhotoDoc() { return m_doc; }
    const CWizardServices& GetServices() const { return m_services; }

    int GetPageCount() const { return int(m_pages.size()); }
    CWizardPage* GetPage(int index) const { return m_pages.value(index); }
    int GetPageIndex(const CWizardPage* page) const;
    CWizardPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    CReSelectPage* GetReSelectPage() const { return m_pReSelect; }

    void SetWizardButtons(int flags);
    // Shows one button with this text in place of Back, Next and Finish.
    void SetFinishText(const QString& text);
    // After changes that cannot be undone: Cancel is no longer offered.
    void CancelToClose();

    // The number of steps on the numbered path.
    int m_nNumberedPages = 7;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddPage(CWizardPage* page);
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

    CWizardServices m_services;
    CPhotoDoc m_doc;
    QList<CWizardPage*> m_pages;
    CReSelectPage* m_pReSelect = nullptr;
    int m_nActive = -1;
    int m_nResult = IDCANCEL;

    QStackedWidget* m_stack;
    QPushButton* m_btnBack;
    QPushButton* m_btnNext;
    QPushButton* m_btnFinish;
    QPushButton* m_btnCancel;
    QPushButton* m_btnHelp;
    QPushButton* m_btnWhatsThis;
};

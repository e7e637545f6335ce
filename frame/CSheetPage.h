#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <utility>

class IWizardFrame;

// The page base the wizard frame knows: the page's title and template
// number, its 1-based position, the bold heading font, the button states by
// position and the data transfer on activation. Each program derives its own
// page base from it. A page's controls are created the first time the page
// is shown.
class CSheetPage : public QWidget
{
    Q_OBJECT
public:
    CSheetPage(IWizardFrame& frame, const QString& title, int nTemplate);

    int GetTemplate() const { return m_nTemplate; }
    // The caption given at construction; the frame shows its own when it is empty.
    const QString& GetTitle() const { return m_strTitle; }
    int GetPosition() const { return m_nPosition; }
    bool IsCreated() const { return m_bCreated; }
    // The control with that number, or null.
    QWidget* GetDlgItem(int id) const;

    // Moves data between the page's members and its controls; false when a
    // value read from a control is refused (the page has told the user).
    bool UpdateData(bool bSaveAndValidate = true);

    // Called by the frame.
    void Create();
    // Requests the buttons of the page's position (first: Next; last
    // numbered: Back and Finish; others: Back and Next) and, from the second
    // activation on, transfers the data into the controls again.
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    // 0: follow the page order; -1: stay; otherwise the template to jump to.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    // True ends the wizard with Finish.
    virtual bool OnWizardFinish();
    // The frame is closing: last chance to store what the page keeps itself.
    virtual void OnDestroy() {}

protected:
    IWizardFrame& GetFrame() const { return m_frame; }

    // Builds the page's controls; runs once, before OnInitDialog.
    virtual void BuildTemplate() {}
    // Transfers the data into the new controls and takes the page's position.
    virtual bool OnInitDialog();
    virtual bool DoDataExchange(bool bSaveAndValidate);

    // Creates a child control carrying its number as its object name.
    template <class T, class... Args> T* AddControl(int id, QWidget* parent, Args&&... args)
    {
        T* control = new T(std::forward<Args>(args)..., parent);
        control->setObjectName(QString::number(id));
        return control;
    }
    // Dialog units of the page's font, in pixels.
    QSize Dlu(int x, int y) const;

    QFont m_fontHeading;

private:
    IWizardFrame& m_frame;
    int m_nPosition = 0;
    QString m_strTitle;
    int m_nTemplate;
    bool m_bCreated = false;
    bool m_bActivatedBefore = false;
};

#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class CPhotoDoc;
class CScaledBitmap;
class CWizardSheet;
class QLabel;
struct CWizardServices;

// Where a page template puts its header picture (control 1003).
enum class HeaderPlacement
{
    Left,
    Top,
    Bottom
};

// What a page's template gives every page: the header picture and where it
// sits, and the heading text (control 1005).
struct CPageTemplate
{
    int nHeaderBitmap;
    HeaderPlacement placement;
    QString strHeading;
};

// The base of every wizard page: the heading font, the fitted header
// picture, the button states by position and the popup help of the controls.
// A page's controls are created the first time the page is shown.
class CWizardPage : public QWidget
{
    Q_OBJECT
public:
    CWizardPage(const QString& caption, int nTemplate, const CPageTemplate& layout);

    int GetTemplate() const { return m_nTemplate; }
    // The page's caption; the wizard's name when it was given none.
    QString GetTitle() const;
    int GetPosition() const { return m_nPosition; }
    bool IsCreated() const { return m_bCreated; }

    // The document of the sheet that holds the page.
    CPhotoDoc* GetPhotoDoc() const;
    CWizardSheet* GetSheet() const { return m_pSheet; }
    const CWizardServices& GetServices() const;
    // The control with that number, or null.
    QWidget* GetDlgItem(int id) const;

    // Moves data between the page's members and its controls; false when a
    // value read from a control is refused (the page has told the user).
    bool UpdateData(bool bSaveAndValidate = true);

    // Called by the sheet.
    void AttachToSheet(CWizardSheet* sheet) { m_pSheet = sheet; }
    void Create();
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    // 0: follow the page order; -1: stay; otherwise the template to jump to.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    // True ends the wizard with Finish.
    virtual bool OnWizardFinish();
    // The sheet is closing: last chance to store what the page keeps itself.
    virtual void OnDestroy() {}

protected:
    // Builds the page's controls. The default lays out the header picture,
    // the heading, the description (1004) and the area returned by
    // ContentArea() for the page's own controls.
    virtual void BuildTemplate();
    // Adds the page's own controls to the content area; runs in BuildTemplate.
    virtual void CreateControls(QWidget* content);
    virtual bool OnInitDialog();
    virtual bool DoDataExchange(bool bSaveAndValidate);

    // Creates a child control carrying its number as its object name.
    template <class T, class... Args> T* AddControl(int id, QWidget* parent, Args&&... args)
    {
        T* control = new T(std::forward<Args>(args)..., parent);
        control->setObjectName(QString::number(id));
        return control;
    }
    QSize Dlu(int x, int y) const;

    CScaledBitmap* m_header = nullptr;
    QFont m_fontHeading;
    const CPageTemplate m_layout;

private:
    int m_nPosition = 0;
    QString m_strTitle;
    int m_nTemplate;
    bool m_bCreated = false;
    bool m_bActivatedBefore = false;
    CWizardSheet* m_pSheet = nullptr;
};

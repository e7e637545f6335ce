#pragma once

#include "wizard/document/CPhotoDoc.h"
#include "wizard/ui/CWizardPage.h"

class CColorSwatch;
class QListWidget;

// What the solid colour and frame colour pages share: the list of sixteen
// named colours and a custom entry, the swatch, and the "&Custom" button.
// The page's colour reaches the document only when the page is left.
class CColorPage : public CWizardPage
{
    Q_OBJECT
public:
    CColorPage(const CPageContext& context, const QString& caption, int nTemplate,
               const QString& heading);

    COLORREF GetColor() const { return m_crColor; }
    bool OnKillActive() override;

    // The colours of the list's named entries, in list order.
    static const QList<QPair<QString, COLORREF>>& NamedColors();

protected:
    // The page's colour in the document.
    virtual COLORREF GetDocColor() const = 0;
    virtual void SetDocColor(COLORREF color) = 0;

    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;

    // Fills the list and selects the entry of `color`, or "Custom Color"
    // when it is none of the named ones.
    void FillColorList(COLORREF color);
    void OnColorSelChange();
    void OnCustom();

    CColorSwatch* m_swatch = nullptr;
    COLORREF m_crColor = 0;

private:
    QListWidget* m_list = nullptr;
};

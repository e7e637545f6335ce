#pragma once

#include "wizard/ui/CColorPage.h"

// The solid background colour; reached only from the background choice page.
class CSolidPage : public CColorPage
{
    Q_OBJECT
public:
    CSolidPage(const CPageContext& context, const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    COLORREF GetDocColor() const override;
    void SetDocColor(COLORREF color) override;
};

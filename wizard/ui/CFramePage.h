#pragma once

#include "wizard/ui/CColorPage.h"

// Step 5: the colour of the picture frame behind the photos.
class CFramePage : public CColorPage
{
    Q_OBJECT
public:
    CFramePage(const CPageContext& context, const QString& caption);

protected:
    COLORREF GetDocColor() const override;
    void SetDocColor(COLORREF color) override;
};

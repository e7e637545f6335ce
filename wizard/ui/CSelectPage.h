#pragma once

#include "CWizardPage.h"

// Step 3: the photos of the slide show. Next is refused while none is chosen.
class CSelectPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CSelectPage(const QString& caption);

    int OnWizardNext() override;

protected:
    bool OnInitDialog() override;

private:
    int m_nSelected = 0;
};

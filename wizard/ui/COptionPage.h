#pragma once

#include "CWizardPage.h"

// Step 2: the kind of background, which also decides where Next leads.
class COptionPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit COptionPage(const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    bool OnInitDialog() override;

private:
    int m_nNextPage = 0;
};

#pragma once

#include "CWizardPage.h"

// Step 7: writes the pages, updates the desktop and shows how it went.
class CFinalPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CFinalPage(const QString& caption);
};

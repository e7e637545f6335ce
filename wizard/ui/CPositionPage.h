#pragma once

#include "CWizardPage.h"

// Step 4: the picture frame, shown as a miniature of the screen, and the window that places it.
class CPositionPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CPositionPage(const QString& caption);
};

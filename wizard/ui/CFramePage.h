#pragma once

#include "CWizardPage.h"

// Step 5: the colour of the picture frame behind the photos.
class CFramePage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CFramePage(const QString& caption);
};

#pragma once

#include "CWizardPage.h"

// Step 1: the introduction, which types out its heading.
class CIntroPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CIntroPage(const QString& caption);
};

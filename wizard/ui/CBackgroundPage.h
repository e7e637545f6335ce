#pragma once

#include "CWizardPage.h"

// The pattern picture that tiles the desktop; reached only from the
// background choice page.
class CBackgroundPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CBackgroundPage(const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;
};

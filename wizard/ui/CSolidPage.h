#pragma once

#include "CWizardPage.h"

// The solid background colour; reached only from the background choice page.
class CSolidPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CSolidPage(const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;
};

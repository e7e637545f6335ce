#pragma once

#include "wizard/ui/CWizardPage.h"

// Explains how to choose photos when Next was pressed without any. Only the
// photo page leads here, so Back always returns to it.
class CReSelectPage : public CWizardPage
{
    Q_OBJECT
public:
    CReSelectPage(const CPageContext& context, const QString& caption);

    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    bool DoDataExchange(bool bSaveAndValidate) override;
};

#pragma once

#include "CWizardPage.h"

// Step 6: when the desktop shows the next photo, and whether it fades in.
class CSchedulePage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CSchedulePage(const QString& caption);
};

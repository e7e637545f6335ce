#pragma once

#include "CWizardPage.h"

// Explains how to choose photos when Next was pressed without any; the photo
// page fills in its texts and where its buttons lead before jumping here.
class CReSelectPage : public CWizardPage
{
    Q_OBJECT
public:
    explicit CReSelectPage(const QString& caption);

    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    int m_nNextPage = -1;
    int m_nBackPage = 0;
    QString m_strText;
    QString m_strHeading;

protected:
    bool DoDataExchange(bool bSaveAndValidate) override;
};

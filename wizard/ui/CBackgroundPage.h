#pragma once

#include "wizard/ui/CFolderPage.h"

#include <QUrl>

// The pattern picture that tiles the desktop; reached only from the
// background choice page. Selecting a picture makes it the pattern at once.
class CBackgroundPage : public CFolderPage
{
    Q_OBJECT
public:
    CBackgroundPage(const CPageContext& context, const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;

protected:
    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;

private:
    void OnSelectionChanged();
    void OnDocumentComplete(const QUrl& url);
};

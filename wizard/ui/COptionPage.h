#pragma once

#include "wizard/ui/CWizardPage.h"

#include <QByteArray>

class QButtonGroup;

// Step 2: the kind of background, which also decides where Next leads.
class COptionPage : public CWizardPage
{
    Q_OBJECT
public:
    COptionPage(const CPageContext& context, const QString& caption);

    int OnWizardBack() override;
    int OnWizardNext() override;

    // True when the desktop shows a web page as its wallpaper; `path` is then
    // that page's path, spelled as the desktop gives it.
    bool FindHtmlWallpaper(QByteArray& path) const;

protected:
    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;

private:
    void OnChoose(int kind);

    QButtonGroup* m_group = nullptr;
    int m_nNextPage = 0;
};

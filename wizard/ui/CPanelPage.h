#pragma once

#include "wizard/ui/CWizardPage.h"

class CScaledBitmap;
class QLabel;

// The white panel shared by the introduction and the final page: the header
// picture on the left, the banner at the top right, the heading, the
// description and a line at the bottom, all on white.
class CPanelPage : public CWizardPage
{
    Q_OBJECT
public:
    CPanelPage(const CPageContext& context, const QString& caption, const QString& heading);

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;
    // Makes the bottom line (control 1054); a plain line of text unless a
    // page wants more of it.
    virtual QLabel* CreateBottomLine(QWidget* panel);

    void SetDescription(const QString& text);

    CScaledBitmap* m_banner = nullptr;
};

#pragma once

#include "frame/CFinishThenClose.h"
#include "wizard/ui/CPanelPage.h"

class CLinkLabel;

// Step 7: the first Finish writes the pages, updates the desktop and shows
// how it went; the button then reads "Close" and the next press ends the
// wizard.
class CFinalPage : public CPanelPage
{
    Q_OBJECT
public:
    CFinalPage(const CPageContext& context, const QString& caption);

    bool OnWizardFinish() override;

    bool IsDone() const { return m_finish.IsDone(); }

    // The maker's web site, which the bottom line links to.
    static QString WebAddress();

protected:
    bool OnInitDialog() override;
    QLabel* CreateBottomLine(QWidget* panel) override;

private:
    CFinishThenClose m_finish;
    CLinkLabel* m_link = nullptr;
};

#pragma once

#include "setup/ui/CWizardPage.h"

#include <QByteArray>
#include <QString>

namespace setup {

// The read-me page: Readme.txt of the distribution folder in one box.
class CPageRead : public CWizardPage
{
    Q_OBJECT
public:
    CPageRead(const CSetupContext& context, const QString& title);

    // Goes on to the folder page when the desktop host can run in this
    // session, else to the problem page.
    int OnWizardNext() override;

    // The read-me's bytes as the page shows them: read in chunks of 79 bytes,
    // each kept up to its first zero byte; empty when the file cannot be read.
    static QByteArray ReadText(const QString& path);

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;
};

} // namespace setup

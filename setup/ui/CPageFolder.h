#pragma once

#include "setup/ui/CWizardPage.h"

class CScaledBitmap;

// The choice of the install folder: shown read-only, changed only through
// "&Change", which appends "DeskReel" to the folder chosen.
class CPageFolder : public CWizardPage
{
    Q_OBJECT
public:
    CPageFolder(CWizardSheet& sheet, const QString& title);

    const QString& GetFolder() const { return m_strFolder; }

    // ~/.local/share/DeskReel (below XDG_DATA_HOME when that is set).
    static QString DefaultFolder();

protected:
    void BuildTemplate() override;
    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;

private:
    void OnChange();

    CScaledBitmap* m_pPicture = nullptr;
    QString m_strFolder;
};

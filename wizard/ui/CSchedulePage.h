#pragma once

#include "wizard/ui/CWizardPage.h"

class CUpDown;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Step 6: when the desktop shows the next photo, and whether it fades in.
// The page reads the document once and writes its values back each time it
// is left with valid ones.
class CSchedulePage : public CWizardPage
{
    Q_OBJECT
public:
    CSchedulePage(const CPageContext& context, const QString& caption);

    bool OnKillActive() override;

    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 480;
    // The arrows go no lower than this while the unit is seconds.
    static constexpr int kMinSeconds = 6;

protected:
    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;

private:
    void OnChoice(int choice);
    // Raises a count below six seconds to six, then sets the arrows' range.
    void UpdateUnitRange();
    void ApplyUnitRange();
    void UpdateControls();

    int m_nCount = 15;
    int m_nUnit = 0;
    int m_nChoice = 0;
    int m_bEffects = 0;

    QButtonGroup* m_choices = nullptr;
    QLineEdit* m_edit = nullptr;
    CUpDown* m_spin = nullptr;
    QComboBox* m_unit = nullptr;
    QCheckBox* m_effects = nullptr;
};

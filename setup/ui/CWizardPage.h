#pragma once

#include "frame/CSheetPage.h"

class CScaledBitmap;
class CWizardSheet;
class QPlainTextEdit;
struct CSetupServices;

// The installer's page base, on the frame both programs share: the page
// title, its position and the bold heading font come from the frame's page.
// It sets no font and colours nothing itself; the pages do.
class CWizardPage : public CSheetPage
{
    Q_OBJECT
public:
    CWizardPage(CWizardSheet& sheet, const QString& title, int nTemplate);

protected:
    CWizardSheet& GetSheet() const { return m_sheet; }
    const CSetupServices& GetServices() const;
    // Fits the page's background picture, when it has one, before the page
    // fits its own pictures.
    bool OnInitDialog() override;
    // White behind the page and its read-only text, for the pages that ask
    // for it.
    void SetWhiteBackground();
    // The installer's background picture across the whole page; made before
    // any control, so that every control lies above it.
    void AddBackground();
    // A rectangle of the page's template, in dialog units.
    QRect DluRect(int x, int y, int width, int height) const;
    // A read-only text box of the templates (EDITTEXT 1000 and 1002 alike).
    QPlainTextEdit* AddTextBox(int id, const QRect& rect, bool border);

private:
    CWizardSheet& m_sheet;
    CScaledBitmap* m_pBackground = nullptr;
};

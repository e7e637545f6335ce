#pragma once

#include "frame/CSheetPage.h"
#include "setup/ui/CSetupContext.h"

class CScaledBitmap;
class QPlainTextEdit;

namespace setup {

// The installer's page base, on the frame both programs share: the page
// title, its position and the bold heading font come from the frame's page.
// It sets no font and colours nothing itself; the pages do.
class CWizardPage : public CSheetPage
{
    Q_OBJECT
public:
    CWizardPage(const CSetupContext& context, const QString& title, int nTemplate);

protected:
    const CSetupServices& GetServices() const { return m_context.services; }
    CInstallEngine& GetEngine() const { return m_context.engine; }
    CSetupChoices& GetChoices() const { return m_context.choices; }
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
    const CSetupContext m_context;
    CScaledBitmap* m_pBackground = nullptr;
};

} // namespace setup

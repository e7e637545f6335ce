#pragma once

#include <QString>

class CSheetPage;

// Button state requests of the pages; the last request wins.
constexpr int PSWIZB_BACK = 0x1;
constexpr int PSWIZB_NEXT = 0x2;
constexpr int PSWIZB_FINISH = 0x4;
constexpr int PSWIZB_DISABLEDFINISH = 0x8;

// What a wizard's modal run ends with.
constexpr int IDCANCEL = 2;
constexpr int ID_WIZFINISH = 12325;

// What a page may ask of the wizard frame that holds it. Pages get it at
// construction and know the frame only through it, never the concrete sheet.
class IWizardFrame
{
public:
    virtual ~IWizardFrame() = default;

    // The 0-based position of the page in the frame's page list; -1 when the
    // page is not in it.
    virtual int GetPageIndex(const CSheetPage* page) const = 0;
    // The number of steps on the numbered path: the last of them offers
    // Finish instead of Next.
    virtual int GetNumberedPages() const = 0;

    // Which of Back, Next and Finish are offered (PSWIZB_ flags).
    virtual void SetWizardButtons(int flags) = 0;
    // Shows one button with this text in place of Back, Next and Finish.
    virtual void SetFinishText(const QString& text) = 0;
    // After changes that cannot be undone: Cancel is no longer offered, and
    // the close box finishes instead.
    virtual void CancelToClose() = 0;
};

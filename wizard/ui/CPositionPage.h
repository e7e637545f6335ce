#pragma once

#include "wizard/document/CPhotoDoc.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/CWizardPage.h"

#include <optional>

class QFrame;

// Step 4: the picture frame, shown as a miniature of the screen, and the window that places it.
class CPositionPage : public CWizardPage
{
    Q_OBJECT
public:
    CPositionPage(const CPageContext& context, const QString& caption);

    // Scales the frame into the miniature and redraws it.
    void ShowFrame(const CRect& frame);

    // The frame as the miniature (1034) draws it, in its client coordinates.
    const CRect& GetMiniature() const { return m_rcMiniature; }

protected:
    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnChange();
    std::optional<CFramePlacement> PlaceMinimized(CFramePlacementDlg& placement);
    std::optional<CFramePlacement> PlaceHidden(CFramePlacementDlg& placement);
    void PaintMiniature();

    QFrame* m_miniature = nullptr;
    CRect m_rcMiniature;
};

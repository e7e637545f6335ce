#pragma once

#include "wizard/ui/CFolderPage.h"

// Step 3: the photos of the slide show. A double-click (or the tree's
// "&Select") on a picture chooses it or gives it up; Next is refused while
// none is chosen.
class CSelectPage : public CFolderPage
{
    Q_OBJECT
public:
    CSelectPage(const CPageContext& context, const QString& caption);

    int OnWizardNext() override;
    int GetSelectedCount() const { return m_nSelected; }

protected:
    void CreateControls(QWidget* content) override;
    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;
    void OnFoldersReplaced() override;

private:
    // Marks the document's photos in the tree and drops those it no longer
    // shows; the count follows.
    void MarkChosenPhotos();
    void OnSelectionChanged();
    void OnToggle();

    int m_nSelected = 0;
};

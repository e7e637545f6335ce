/*
 * Ties the colour page to the document's solid colour; Back always returns IDD_OPTION and Next
 * IDD_SELECT, whatever colour was chosen.
 */
#include "wizard/ui/CSolidPage.h"

#include "wizard/resources/ResourceIds.h"

CSolidPage::CSolidPage(const CPageContext& context, const QString& caption)
    : CColorPage(context, caption, IDD_SOLID, QStringLiteral("Pick a background color..."))
{}

int CSolidPage::OnWizardBack()
{
    return IDD_OPTION;
}

int CSolidPage::OnWizardNext()
{
    return IDD_SELECT;
}

COLORREF CSolidPage::GetDocColor() const
{
    return GetPhotoDoc()->GetSolidColor();
}

void CSolidPage::SetDocColor(COLORREF color)
{
    GetPhotoDoc()->SetSolidColor(color);
}

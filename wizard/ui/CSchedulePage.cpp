#include "CSchedulePage.h"

#include "ResourceIds.h"

CSchedulePage::CSchedulePage(const QString& caption)
    : CWizardPage(caption, IDD_SCHEDULE, {IDB_HEADER_BOTTOM, HeaderPlacement::Bottom, QStringLiteral("Choose how often your photos change...")})
{
}

#include "wizard/generation/OutcomeTexts.h"

#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

COutcomeTexts GetOutcomeTexts(int outcome)
{
    switch (outcome) {
    case OUTCOME_MERGED:
        return {LoadString(IDS_MERGED_TITLE), LoadString(IDS_MERGED_TEXT), IDB_CELEBRATION};
    case OUTCOME_UPDATED:
        return {LoadString(IDS_UPDATED_TITLE), LoadString(IDS_UPDATED_TEXT), IDB_CELEBRATION};
    default:
        return {LoadString(IDS_FAILED_TITLE), LoadString(IDS_FAILED_TEXT), IDB_STOP};
    }
}

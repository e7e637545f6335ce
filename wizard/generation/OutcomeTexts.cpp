/*
 * Maps an update outcome to the final page's title, text and picture, with the strings loaded anew
 * on each call.
 */
#include "wizard/generation/OutcomeTexts.h"

#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

COutcomeTexts GetOutcomeTexts(EOutcome outcome)
{
    switch (outcome) {
    case EOutcome::Merged:
        return {LoadString(IDS_MERGED_TITLE), LoadString(IDS_MERGED_TEXT), IDB_CELEBRATION};
    case EOutcome::Updated:
        return {LoadString(IDS_UPDATED_TITLE), LoadString(IDS_UPDATED_TEXT), IDB_CELEBRATION};
    // Failed, or any other value, shows the stop picture.
    default:
        return {LoadString(IDS_FAILED_TITLE), LoadString(IDS_FAILED_TEXT), IDB_STOP};
    }
}

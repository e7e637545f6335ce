#pragma once

#include "wizard/generation/EOutcome.h"

#include <QString>

// What the final page shows after the desktop update: its title, its text and
// the number of its picture.
struct COutcomeTexts
{
    QString title;
    QString text;
    int bitmap = 0;
};

// The texts for an outcome of the desktop update. Anything other than a
// merged or updated page (a page not written, or one the desktop did not
// accept) is a failure.
COutcomeTexts GetOutcomeTexts(EOutcome outcome);

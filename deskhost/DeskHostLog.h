#pragma once

#include <QLoggingCategory>

// What the desktop host could not do: a page that did not load or whose
// script failed, a state or login entry it could not write; and where it
// put its windows and why ("glimmerbox.deskhost").
Q_DECLARE_LOGGING_CATEGORY(lcDeskHost)

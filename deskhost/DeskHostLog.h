#pragma once

#include <QLoggingCategory>

// What the desktop host could not do: a page that did not load or whose
// script failed, a state or login entry it could not write; and where it
// put its windows and why ("glimmerbox.deskhost").
Q_DECLARE_LOGGING_CATEGORY(lcDeskHost)

// Makes the journal say so, in the host's own words, when the host ends
// because its Wayland connection broke (the compositor went away). Does
// nothing off Wayland. Call once, after the application object exists.
void LogWaylandConnectionEnd();

#pragma once

#include <QStringList>

class QProcessEnvironment;

// `arguments` without Qt's own options for the window system and the
// widgets ("-platform offscreen", "-style=fusion", "-reverse"), which the
// window's application object takes for itself: what is left is setup's own
// command line, judged before any window code runs.
QStringList WithoutWindowSystemOptions(const QStringList& arguments);

// Whether a window has somewhere to go: a display named in `environment`,
// or a platform or display chosen there or among `arguments`, which Qt's
// platform plugin then judges for itself.
bool HasDisplay(const QStringList& arguments, const QProcessEnvironment& environment);

#pragma once

#include <QProcessEnvironment>

class QTemporaryDir;

// A session whose home and XDG places are all inside `home`, for running
// the real programs without touching the user's own files.
QProcessEnvironment SessionIn(const QTemporaryDir& home);

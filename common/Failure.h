#pragma once

#include <QString>

// How the programs' libraries report a failure, one shape throughout:
//
//   bool Save(QString* error = nullptr);
//
// The function returns true when it did all it says, and false otherwise;
// on false, and only then, it puts the reason into `*error` when the caller
// gave a place for it. The reason is a sentence for a person, naming the
// file or step and what the system said ("Photos.dat: No space left on
// device"). A function that hands a thing back returns it, or null or
// nothing when it failed, and gives its reason the same way. A function that passes on a failure of a step it called passes
// that step's reason on, never a reason of its own in its place. Only ui
// code turns a reason into a message box; the libraries also leave each
// failure in the journal under their logging category. No exception leaves
// a library.
//
// Numbers that files or texts need (the outcome codes of the page writer,
// the message numbers) are named by enumerations in the code and become
// numbers only where they are written or shown.

// Records `reason` as the failure's reason when the caller asked for one;
// false, for `return Fail(error, ...)`.
inline bool Fail(QString* error, const QString& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

#pragma once

// Shows the wait cursor for as long as it lives: for work that blocks the
// window until it returns, so the user sees why nothing answers. Nested ones
// stack; the last to go gives the cursor back.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

#pragma once

// What a desktop update came to. The numbers are the ones the final page's
// texts and the help know the outcomes by; the code passes the names and
// turns them into numbers only where a file or a text needs them.
enum class EOutcome
{
    Failed = 0,
    Merged = 115,  // the frame was added to the user's own HTML wallpaper
    Updated = 116, // our own desktop page was written or reused
};

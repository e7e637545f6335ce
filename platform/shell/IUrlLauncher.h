#pragma once

class QUrl;

// Opens a web address in the user's browser. Tests replace it so that no
// browser starts and a failure can be played.
class IUrlLauncher
{
public:
    virtual ~IUrlLauncher() = default;
    // False when nothing could open the address (no browser is set up).
    virtual bool OpenUrl(const QUrl& url) = 0;
};

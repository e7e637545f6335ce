#pragma once

class IPreviewBrowser;
class QWidget;

// Makes the browser control of each preview pane. The wizard hands its
// pages the web previews; tests hand them a fake that needs no web engine.
class IPreviewMaker
{
public:
    // A control in `parent`, which owns and deletes it; null when none can
    // be made, and the pane then stays empty.
    virtual IPreviewBrowser* MakePreview(QWidget* parent) = 0;

protected:
    ~IPreviewMaker() = default;
};

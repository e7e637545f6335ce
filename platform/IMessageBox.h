#pragma once

#include <QString>

enum class MessageButtons
{
    Ok,
    OkCancel
};

enum class MessageResult
{
    Ok,
    Cancel
};

// The one way the programs put a message box in front of the user. The
// caption is always the application name, so callers hand in only the text;
// tests replace it with a recorder instead of waiting on a modal box.
class IMessageBox
{
public:
    virtual ~IMessageBox() = default;
    virtual MessageResult Show(const QString& text,
                               MessageButtons buttons = MessageButtons::Ok) = 0;
};

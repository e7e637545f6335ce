#pragma once

#include <QString>
#include <QStringList>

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

// Shows the texts one after the other, as the warnings of a call that could
// not show them itself.
inline void ShowEach(IMessageBox& messages, const QStringList& texts)
{
    for (const QString& text : texts)
        messages.Show(text);
}

/*
 * In-memory fakes for the wizard's platform services: each records the calls it receives in public
 * lists and answers from fields a test sets beforehand. The two stores keep their values in one
 * hash keyed as "subKey/valueName" or "section/entry", and the folder and colour choosers take
 * their prepared answers from the front of a queue.
 */
#include "tests/support/Fakes.h"

#include "common/Failure.h"

MessageResult CFakeMessageBox::Show(const QString& text, MessageButtons kind)
{
    shown.append(text);
    buttons.append(kind);
    return answer;
}

std::optional<QByteArray> CFakeMachineStore::QueryValue(const QString& subKey,
                                                        const QString& valueName) const
{
    // Both parts are joined with a slash, so "a/b" with "c" and "a" with "b/c" name the same
    // value.
    const auto it = values.constFind(subKey + QLatin1Char('/') + valueName);
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

void CFakeMachineStore::Set(const QString& subKey, const QString& valueName,
                            const QByteArray& value)
{
    values.insert(subKey + QLatin1Char('/') + valueName, value);
}

QString CFakeUserProfile::GetProfileString(const QString& section, const QString& entry) const
{
    return values.value(section + QLatin1Char('/') + entry);
}

bool CFakeUserProfile::WriteProfileString(const QString& section, const QString& entry,
                                          const QString& value, QString* error)
{
    // A refused write changes neither `writes` nor the stored values.
    if (refuseWrites)
        return Fail(error, QStringLiteral("Read-only file system"));
    ++writes;
    values.insert(section + QLatin1Char('/') + entry, value);
    return true;
}

bool CFakeHelpViewer::ShowHelp(HelpCommand command, quint32 topic)
{
    requests.append({command, topic});
    return available;
}

QByteArray CFakeFolderChooser::ChooseFolder(QWidget*, const QString& title,
                                            const QString& startFolder, HiddenFolders hidden)
{
    titles.append(title);
    startFolders.append(startFolder);
    hiddenFolders.append(hidden);
    // Once the prepared answers are used up, each further call answers empty, as a cancel.
    return answers.isEmpty() ? QByteArray() : answers.takeFirst();
}

bool CFakeActiveDesktop::Fails(const QString& call) const
{
    // Every call is recorded before the failure check, so a failed call still shows in `calls`.
    calls.append(call);
    return call == failOn;
}

AdResult CFakeActiveDesktop::GetWallpaper(QString& path) const
{
    if (Fails(QStringLiteral("GetWallpaper")))
        return AdResult::Failed;
    path = wallpaper;
    return AdResult::Ok;
}

AdResult CFakeActiveDesktop::SetWallpaper(const QString& path)
{
    if (Fails(QStringLiteral("SetWallpaper")))
        return AdResult::Failed;
    wallpaper = path;
    return AdResult::Ok;
}

AdResult CFakeActiveDesktop::GetDesktopItemOptions(COMPONENTSOPT& options) const
{
    if (Fails(QStringLiteral("GetDesktopItemOptions")))
        return AdResult::Failed;
    // The caller must set dwSize to the structure's size first; otherwise nothing is filled in,
    // though the call is still recorded.
    if (options.dwSize != sizeof(COMPONENTSOPT))
        return AdResult::InvalidArgument;
    options.fActiveDesktop = activeDesktop ? 1 : 0;
    options.fEnableComponents = enableComponents ? 1 : 0;
    return AdResult::Ok;
}

AdResult CFakeActiveDesktop::SetDesktopItemOptions(const COMPONENTSOPT& options)
{
    if (Fails(QStringLiteral("SetDesktopItemOptions")))
        return AdResult::Failed;
    if (options.dwSize != sizeof(COMPONENTSOPT))
        return AdResult::InvalidArgument;
    activeDesktop = options.fActiveDesktop != 0;
    enableComponents = options.fEnableComponents != 0;
    return AdResult::Ok;
}

AdResult CFakeActiveDesktop::ApplyChanges(quint32 flags, QString* error)
{
    if (Fails(QStringLiteral("ApplyChanges"))) {
        // Only ApplyChanges reports a reason through `error`; the other calls fail without text.
        Fail(error, failReason);
        return AdResult::Failed;
    }
    applied.append(flags);
    return AdResult::Ok;
}

bool CFakeColorChooser::ChooseColor(QWidget*, quint32& color, quint32 (&custom)[16])
{
    initial.append(color);
    // The custom colours are copied before customAfter changes the first, so customShown holds
    // what the chooser was opened with.
    customShown.append(QList<quint32>(std::begin(custom), std::end(custom)));
    if (customAfter)
        custom[0] = *customAfter;
    const std::optional<quint32> answer =
        answers.isEmpty() ? std::optional<quint32>() : answers.takeFirst();
    if (answer)
        color = *answer;
    return answer.has_value();
}

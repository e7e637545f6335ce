#include "Fakes.h"

MessageResult CFakeMessageBox::Show(const QString& text, MessageButtons kind)
{
    shown.append(text);
    buttons.append(kind);
    return answer;
}

std::optional<QByteArray> CFakeMachineStore::QueryValue(const QString& subKey,
                                                        const QString& valueName) const
{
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
                                          const QString& value)
{
    ++writes;
    values.insert(section + QLatin1Char('/') + entry, value);
    return true;
}

bool CFakeHelpViewer::ShowHelp(HelpCommand command, quint32 topic)
{
    requests.append({command, topic});
    return available;
}

QByteArray CFakeFolderChooser::ChooseFolder(QWidget*, const QString& title)
{
    titles.append(title);
    return answers.isEmpty() ? QByteArray() : answers.takeFirst();
}

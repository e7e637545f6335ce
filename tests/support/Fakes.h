#pragma once

#include "platform/activedesktop/IActiveDesktop.h"
#include "platform/clock/IClock.h"
#include "platform/dialogs/IColorChooser.h"
#include "platform/dialogs/IFolderChooser.h"
#include "platform/dialogs/IMessageBox.h"
#include "platform/files/IFileSystemRoots.h"
#include "platform/help/IHelpViewer.h"
#include "platform/settings/IMachineStore.h"
#include "platform/settings/IUserProfile.h"
#include "platform/shell/IUrlLauncher.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrl>

#include <optional>

// Records every message instead of showing it, and answers with `answer`.
class CFakeMessageBox : public IMessageBox
{
public:
    MessageResult Show(const QString& text, MessageButtons buttons) override;

    QStringList shown;
    QList<MessageButtons> buttons;
    MessageResult answer = MessageResult::Ok;
};

class CFakeMachineStore : public IMachineStore
{
public:
    std::optional<QByteArray> QueryValue(const QString& subKey,
                                         const QString& valueName) const override;
    void Set(const QString& subKey, const QString& valueName, const QByteArray& value);

    QHash<QString, QByteArray> values;
};

class CFakeUserProfile : public IUserProfile
{
public:
    QString GetProfileString(const QString& section, const QString& entry) const override;
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value,
                            QString* error = nullptr) override;

    QHash<QString, QString> values; // "section/entry"
    int writes = 0;
    bool refuseWrites = false; // as a profile on a read-only disk
};

class CFakeClock : public IClock
{
public:
    explicit CFakeClock(qint64 now = 0) : now(now) {}
    qint64 Now() const override { return now; }
    qint64 now;
};

// Records help requests; `available` false plays a missing help file.
class CFakeHelpViewer : public IHelpViewer
{
public:
    bool ShowHelp(HelpCommand command, quint32 topic) override;

    QList<QPair<HelpCommand, quint32>> requests;
    bool available = true;
};

// Hands the folder search the roots a test chose instead of the mount table,
// and leaves out the folders it names.
class CFakeFileSystemRoots : public IFileSystemRoots
{
public:
    QList<QByteArray> GetFixedRoots() const override { return roots; }
    bool IsSkipped(const QByteArray& folder) const override { return skipped.contains(folder); }

    QList<QByteArray> roots;
    QList<QByteArray> skipped;
};

// Answers the folder chooser with the next prepared folder (an empty answer
// plays a cancel) and records the titles it was shown with.
class CFakeFolderChooser : public IFolderChooser
{
public:
    QByteArray ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder,
                            HiddenFolders hidden) override;

    QList<QByteArray> answers;
    QStringList titles;
    // What each call asked the chooser to open in and whether to show hidden folders.
    QStringList startFolders;
    QList<HiddenFolders> hiddenFolders;
};

// The Active Desktop in memory: keeps what it is given, records every call by
// name ("SetWallpaper", "GetDesktopItemOptions", ...), and fails the call
// named in `failOn` without changing anything (ApplyChanges with the reason
// `failReason`).
class CFakeActiveDesktop : public IActiveDesktop
{
public:
    AdResult GetWallpaper(QString& path) const override;
    AdResult SetWallpaper(const QString& path) override;
    AdResult GetDesktopItemOptions(COMPONENTSOPT& options) const override;
    AdResult SetDesktopItemOptions(const COMPONENTSOPT& options) override;
    AdResult ApplyChanges(quint32 flags, QString* error = nullptr) override;

    QString wallpaper;
    bool activeDesktop = false;
    bool enableComponents = true;
    QList<quint32> applied; // the flags of each successful ApplyChanges
    QString failOn;
    QString failReason = QStringLiteral("the fake desktop was told to fail");
    mutable QStringList calls;

private:
    bool Fails(const QString& call) const;
};

// Answers the colour chooser with the next prepared colour (none plays a
// cancel), records the colour and the custom colours it was opened with, and
// puts `customAfter`, when set, into the first custom colour as a user would.
class CFakeColorChooser : public IColorChooser
{
public:
    bool ChooseColor(QWidget* parent, quint32& color, quint32 (&custom)[16]) override;

    QList<std::optional<quint32>> answers;
    QList<quint32> initial;
    QList<QList<quint32>> customShown;
    std::optional<quint32> customAfter;
};

// Records the addresses it is asked to open and answers with `opens`.
class CFakeUrlLauncher : public IUrlLauncher
{
public:
    explicit CFakeUrlLauncher(bool opens = true) : opens(opens) {}
    bool OpenUrl(const QUrl& url) override
    {
        opened.append(url);
        return opens;
    }

    QList<QUrl> opened;
    bool opens;
};

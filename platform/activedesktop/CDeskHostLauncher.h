#pragma once

#include "platform/activedesktop/IDeskHostLauncher.h"

#include <QString>

// Starts the desktop host program as a process of its own. A running host
// holds its instance lock for as long as it lives; that lock tells whether
// one runs.
class CDeskHostLauncher : public IDeskHostLauncher
{
public:
    explicit CDeskHostLauncher(const QString& hostProgram,
                               const QString& lockPath = InstanceLockPath());

    bool EnsureRunning() override;
    bool IsRunning() const;

    // The host program: "DeskHost" in the program folder when it is there
    // and executable (the installed layout), else the first "DeskHost" on
    // PATH; empty when there is none.
    static QString FindHost(const QString& programFolder);

    // The host's instance lock for this user and display, in the user's
    // runtime folder: one host per desktop.
    static QString InstanceLockPath();
    // Where the running host of this user and display takes its commands
    // (see HostCommands.h): beside its lock, and only while it holds it.
    static QString CommandSocketPath();

    static constexpr const char* kHostName = "DeskHost";

private:
    // A file of this user's and display's host in the runtime folder.
    static QString SessionPath(const QString& suffix);

    QString m_hostProgram;
    QString m_lockPath;
};

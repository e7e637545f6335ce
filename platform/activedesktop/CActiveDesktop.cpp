/*
 * Implements the Active Desktop over a state loaded once at construction. Getters and setters work
 * only on that in-memory copy, and nothing reaches the file or the host until ApplyChanges.
 * CreateActiveDesktop builds one only when a host program is found, using the state file's default
 * path.
 */
#include "platform/activedesktop/CActiveDesktop.h"

#include "common/Failure.h"
#include "platform/activedesktop/ActiveDesktopLog.h"
#include "platform/activedesktop/CDeskHostLauncher.h"

#include <QFileInfo>

CActiveDesktop::CActiveDesktop(const QString& statePath,
                               std::unique_ptr<IDeskHostLauncher> launcher)
    : m_statePath(statePath), m_launcher(std::move(launcher)),
      m_state(CActiveDesktopState::Load(statePath))
{}

AdResult CActiveDesktop::GetWallpaper(QString& path) const
{
    path = m_state.strWallpaper;
    return AdResult::Ok;
}

AdResult CActiveDesktop::SetWallpaper(const QString& path)
{
    // A path holding a NUL character is refused, and the pending wallpaper stays unchanged.
    if (path.contains(QChar(0)))
        return AdResult::InvalidArgument;
    // An empty path clears the wallpaper rather than being made absolute.
    m_state.strWallpaper = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    return AdResult::Ok;
}

AdResult CActiveDesktop::GetDesktopItemOptions(COMPONENTSOPT& options) const
{
    // The caller must set dwSize to the structure's size first; any other value is refused and the
    // options stay untouched.
    if (options.dwSize != sizeof(COMPONENTSOPT))
        return AdResult::InvalidArgument;
    options.fActiveDesktop = m_state.bActiveDesktop ? 1 : 0;
    options.fEnableComponents = m_state.bEnableComponents ? 1 : 0;
    return AdResult::Ok;
}

AdResult CActiveDesktop::SetDesktopItemOptions(const COMPONENTSOPT& options)
{
    if (options.dwSize != sizeof(COMPONENTSOPT))
        return AdResult::InvalidArgument;
    m_state.bActiveDesktop = options.fActiveDesktop != 0;
    m_state.bEnableComponents = options.fEnableComponents != 0;
    return AdResult::Ok;
}

AdResult CActiveDesktop::ApplyChanges(quint32 flags, QString* error)
{
    QString reason;
    AdResult result = AdResult::Ok;
    // The checks run in order, and the first failure stops the rest. Bits outside AD_APPLY_ALL are
    // reported in hex, and then nothing is saved or started.
    if ((flags & ~AD_APPLY_ALL) != 0) {
        reason =
            QStringLiteral("unknown ApplyChanges flags 0x%1").arg(flags & ~AD_APPLY_ALL, 0, 16);
        result = AdResult::InvalidArgument;
    } else if ((flags & AD_APPLY_SAVE) && !m_state.Save(m_statePath, &reason)) {
        result = AdResult::Failed;
    } else if ((flags & AD_APPLY_REFRESH) && m_state.bActiveDesktop && m_launcher &&
               !m_launcher->EnsureRunning()) {
        // A host that runs already follows the file; one is started only
        // when there is a wallpaper to show.
        reason = QStringLiteral("the desktop host could not be started");
        result = AdResult::Failed;
    }
    // Every failure is both logged and handed to the caller's error string.
    if (result != AdResult::Ok) {
        qCWarning(lcActiveDesktop).noquote() << "ApplyChanges:" << reason;
        Fail(error, reason);
    }
    return result;
}

std::unique_ptr<IActiveDesktop> CreateActiveDesktop(const QString& programFolder)
{
    const QString host = CDeskHostLauncher::FindHost(programFolder);
    if (host.isEmpty())
        return nullptr;
    return std::make_unique<CActiveDesktop>(CActiveDesktopState::DefaultPath(),
                                            std::make_unique<CDeskHostLauncher>(host));
}

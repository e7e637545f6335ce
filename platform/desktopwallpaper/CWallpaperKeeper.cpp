/*
 * Keeps a JSON state file that maps each desktop program's Name() to an entry. The entry holds
 * "before", what the program's Read returned before our first change, and "applied", the last
 * choice's ToJson. Apply saves "before" only once, so repeated calls keep the original. Restore
 * writes "before" back through Write, and Reapply replays "applied" through Apply. Every method
 * succeeds without touching anything when there is no wallpaper object.
 */
#include "platform/desktopwallpaper/CWallpaperKeeper.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "common/SaveFile.h"
#include "platform/desktopwallpaper/DesktopWallpaperLog.h"
#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {
const QString kBefore = QStringLiteral("before");
const QString kApplied = QStringLiteral("applied");
constexpr qint64 kMaxStateSize = 1024 * 1024;

// A file that cannot be read, is over 1 MiB or is not a JSON object counts as no state. The next
// SaveEntry then replaces it with this single entry.
QJsonObject LoadState(const QString& path)
{
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxStateSize, bytes))
        return QJsonObject();
    return QJsonDocument::fromJson(bytes).object();
}
} // namespace

CWallpaperKeeper::CWallpaperKeeper(IDesktopWallpaper* wallpaper, const QString& statePath)
    : m_pWallpaper(wallpaper), m_strStatePath(statePath)
{}

QString CWallpaperKeeper::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorval Software/DesktopWallpaper.json");
}

QJsonObject CWallpaperKeeper::LoadEntry() const
{
    return LoadState(m_strStatePath).value(m_pWallpaper->Name()).toObject();
}

// The file is read again on each save, not cached, so the other programs' entries are written back
// unchanged.
bool CWallpaperKeeper::SaveEntry(const QJsonObject& entry, QString* error) const
{
    // One entry per desktop program: a user who changes desktops keeps what
    // each of them had.
    QJsonObject state = LoadState(m_strStatePath);
    state.insert(m_pWallpaper->Name(), entry);
    const QString folder = QFileInfo(m_strStatePath).absolutePath();
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("%1: the folder cannot be made").arg(folder));
    QString reason;
    if (!SaveFileReplacing(m_strStatePath, QJsonDocument(state).toJson(), &reason))
        return Fail(error, QStringLiteral("%1: %2").arg(m_strStatePath, reason));
    return true;
}

bool CWallpaperKeeper::Apply(const CWallpaperChoice& choice, QString* error)
{
    if (m_pWallpaper == nullptr) {
        qCInfo(lcDesktopWallpaper) << "No wallpaper setting known for this desktop: left as it is";
        return true;
    }
    QString reason;
    QJsonObject entry = LoadEntry();
    // If Read or the save fails, we return before Apply, so the desktop is never changed without
    // its original saved.
    if (!entry.contains(kBefore)) {
        QJsonObject before;
        if (!m_pWallpaper->Read(before, &reason)) {
            qCWarning(lcDesktopWallpaper).noquote() << reason;
            return Fail(error, reason);
        }
        entry.insert(kBefore, before);
        if (!SaveEntry(entry, &reason)) {
            qCWarning(lcDesktopWallpaper).noquote() << reason;
            return Fail(error, reason);
        }
    }
    if (!m_pWallpaper->Apply(choice, &reason)) {
        qCWarning(lcDesktopWallpaper).noquote() << reason;
        return Fail(error, reason);
    }
    // "applied" is recorded only once the desktop took the choice. If this save fails, the desktop
    // is changed but the file keeps the earlier choice.
    entry.insert(kApplied, choice.ToJson());
    if (!SaveEntry(entry, &reason)) {
        qCWarning(lcDesktopWallpaper).noquote() << reason;
        return Fail(error, reason);
    }
    return true;
}

bool CWallpaperKeeper::Restore(QString* error)
{
    if (m_pWallpaper == nullptr)
        return true;
    // The entry stays after restoring, so a later Reapply still finds "applied" and a later Apply
    // keeps the same "before".
    const QJsonObject entry = LoadEntry();
    if (!entry.contains(kBefore))
        return true;
    QString reason;
    if (!m_pWallpaper->Write(entry.value(kBefore).toObject(), &reason)) {
        qCWarning(lcDesktopWallpaper).noquote() << reason;
        return Fail(error, reason);
    }
    return true;
}

bool CWallpaperKeeper::Reapply(QString* error)
{
    if (m_pWallpaper == nullptr)
        return true;
    const QJsonObject entry = LoadEntry();
    if (!entry.contains(kApplied))
        return true;
    QString reason;
    // If "applied" is not an object, FromJson gives an invalid colour and an empty picture.
    if (!m_pWallpaper->Apply(CWallpaperChoice::FromJson(entry.value(kApplied).toObject()),
                             &reason)) {
        qCWarning(lcDesktopWallpaper).noquote() << reason;
        return Fail(error, reason);
    }
    return true;
}

/*
 * Stores the Active Desktop state as a JSON object with three fixed keys. Load falls back to the
 * defaults on any problem instead of reporting it. Save creates the folder and replaces the file
 * whole. Switch combines the two so that only the on/off value changes.
 */
#include "platform/activedesktop/CActiveDesktopState.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {
const QString kActiveDesktop = QStringLiteral("activeDesktop");
const QString kEnableComponents = QStringLiteral("enableComponents");
const QString kWallpaper = QStringLiteral("wallpaper");
} // namespace

CActiveDesktopState CActiveDesktopState::Load(const QString& path)
{
    QByteArray bytes;
    // When ReadRegularFile fails, with kMaxFileSize as its limit, the defaults come back.
    if (!ReadRegularFile(path, kMaxFileSize, bytes))
        return CActiveDesktopState();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Malformed JSON, or a top-level value that is not an object, also gives the defaults.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return CActiveDesktopState();
    const QJsonObject object = document.object();
    const QJsonValue active = object.value(kActiveDesktop);
    const QJsonValue components = object.value(kEnableComponents);
    const QJsonValue wallpaper = object.value(kWallpaper);
    // Half a state is no state: one value of the wrong kind and the whole
    // file counts as damaged.
    if (!active.isBool() || !components.isBool() || !wallpaper.isString())
        return CActiveDesktopState();
    CActiveDesktopState state;
    state.bActiveDesktop = active.toBool();
    state.bEnableComponents = components.toBool();
    state.strWallpaper = wallpaper.toString();
    return state;
}

bool CActiveDesktopState::Save(const QString& path, QString* error) const
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder exists already, so only a folder that cannot be made
    // stops the save.
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("%1: the folder cannot be made").arg(folder));
    QJsonObject object;
    object.insert(kActiveDesktop, bActiveDesktop);
    object.insert(kEnableComponents, bEnableComponents);
    object.insert(kWallpaper, strWallpaper);
    QString reason;
    // Indented output keeps the file readable by hand; the reason from SaveFileReplacing gets the
    // path in front of it.
    if (!SaveFileReplacing(path, QJsonDocument(object).toJson(QJsonDocument::Indented), &reason))
        return Fail(error, QStringLiteral("%1: %2").arg(path, reason));
    return true;
}

bool CActiveDesktopState::Switch(const QString& path, bool on, QString* error)
{
    // Load cannot fail, so a damaged file is replaced by the defaults with only the on/off value
    // set.
    CActiveDesktopState state = Load(path);
    state.bActiveDesktop = on;
    return state.Save(path, error);
}

QString CActiveDesktopState::DefaultPath()
{
    // GenericConfigLocation follows XDG_CONFIG_HOME and falls back to ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quorval Software/ActiveDesktop.json");
}

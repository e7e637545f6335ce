#include "platform/desktopwallpaper/CPcmanfmWallpaper.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "platform/desktopwallpaper/ColorPicture.h"
#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QFileInfo>
#include <QProcess>

#include <glib.h>
#include <memory>

namespace {
const QString kProgram = QStringLiteral("pcmanfm");
// The keys of the [*] group of desktop-items-0.conf that we change. The
// colour (desktop_bg) is never changed, so it needs no saving.
const QString kMode = QStringLiteral("wallpaper_mode");
const QString kWallpaper = QStringLiteral("wallpaper");
// pcmanfm's own mode when no file says otherwise: its desktop colour alone.
const QString kColorMode = QStringLiteral("color");
constexpr qint64 kMaxConfigSize = 1024 * 1024;
// The client only hands its arguments to the running desktop and ends.
constexpr int kRunTimeout = 30000;

struct CKeyFileFree
{
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
    void operator()(gchar* text) const { g_free(text); }
    void operator()(GError* error) const { g_error_free(error); }
};

// The value of `key` in the [*] group, null when the file does not set it.
QJsonValue KeyValue(GKeyFile* file, const QString& key)
{
    const std::unique_ptr<gchar, CKeyFileFree> text(
        g_key_file_get_string(file, "*", key.toUtf8().constData(), nullptr));
    return text ? QJsonValue(QString::fromUtf8(text.get())) : QJsonValue(QJsonValue::Null);
}
} // namespace

CPcmanfmWallpaper::CPcmanfmWallpaper(const QString& profile, const QStringList& configFolders,
                                     const QString& pictureFolder)
    : m_strProfile(profile), m_configFolders(configFolders), m_strPictureFolder(pictureFolder)
{}

QString CPcmanfmWallpaper::Name() const
{
    return DesktopProgramName(EDesktopProgram::Pcmanfm);
}

bool CPcmanfmWallpaper::Read(QJsonObject& value, QString* error) const
{
    value = QJsonObject{{kMode, QJsonValue::Null}, {kWallpaper, QJsonValue::Null}};
    for (const QString& folder : m_configFolders) {
        const QString path =
            QStringLiteral("%1/pcmanfm/%2/desktop-items-0.conf").arg(folder, m_strProfile);
        if (!QFileInfo::exists(path))
            continue;
        QByteArray bytes;
        QString reason;
        if (!ReadRegularFile(path, kMaxConfigSize, bytes, &reason))
            return Fail(error, QStringLiteral("%1: %2").arg(path, reason));
        const std::unique_ptr<GKeyFile, CKeyFileFree> file(g_key_file_new());
        GError* parseError = nullptr;
        if (!g_key_file_load_from_data(file.get(), bytes.constData(), gsize(bytes.size()),
                                       G_KEY_FILE_NONE, &parseError)) {
            const std::unique_ptr<GError, CKeyFileFree> owned(parseError);
            return Fail(error,
                        QStringLiteral("%1: %2").arg(path, QString::fromUtf8(owned->message)));
        }
        // The first file found is the one pcmanfm goes by, whole.
        value.insert(kMode, KeyValue(file.get(), kMode));
        value.insert(kWallpaper, KeyValue(file.get(), kWallpaper));
        return true;
    }
    return true;
}

QStringList CPcmanfmWallpaper::WriteArguments(const QJsonObject& value)
{
    const QString mode = value.value(kMode).toString(kColorMode);
    const QString wallpaper = value.value(kWallpaper).toString();
    // For the colour alone the picture stays as it is: pcmanfm keeps it
    // whatever the mode, and showed it that way before our change too.
    if (mode == kColorMode || wallpaper.isEmpty())
        return {QStringLiteral("--wallpaper-mode=") + mode};
    return {QStringLiteral("--set-wallpaper=") + wallpaper,
            QStringLiteral("--wallpaper-mode=") + mode};
}

bool CPcmanfmWallpaper::Run(const QStringList& arguments, QString* error) const
{
    const QString command = kProgram + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(kProgram, arguments);
    if (!process.waitForStarted())
        return Fail(error, QStringLiteral("%1: %2").arg(command, process.errorString()));
    if (!process.waitForFinished(kRunTimeout)) {
        process.kill();
        process.waitForFinished();
        return Fail(error, QStringLiteral("%1: did not end").arg(command));
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return Fail(error, QStringLiteral("%1: crashed").arg(command));
    if (process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        // One arg() for all: a path may hold a "%1" of its own.
        return Fail(error, QStringLiteral("%1: ended with status %2%3")
                               .arg(command, QString::number(process.exitCode()),
                                    output.isEmpty() ? QString() : QStringLiteral(": ") + output));
    }
    return true;
}

bool CPcmanfmWallpaper::Write(const QJsonObject& value, QString* error)
{
    return Run(WriteArguments(value), error);
}

bool CPcmanfmWallpaper::Apply(const CWallpaperChoice& choice, QString* error)
{
    QString picture = choice.strPicture;
    if (!choice.IsTiled() && !WriteColorPicture(choice.color, m_strPictureFolder, picture, error))
        return false;
    return Write(
        QJsonObject{{kMode, choice.IsTiled() ? QStringLiteral("tile") : QStringLiteral("stretch")},
                    {kWallpaper, picture}},
        error);
}

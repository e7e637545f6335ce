/*
 * Reads and changes the Plasma wallpaper by sending JavaScript to the shell's evaluateScript
 * method over D-Bus. Read runs a fixed script that prints every desktop's plugin and its colour
 * and image settings as one JSON array, and keeps that array under "desktops". Write puts the same
 * array back into a second script as a literal. Apply builds a single entry from the choice, which
 * that script gives to every desktop. Evaluate is the only place that talks to the bus.
 */
#include "platform/desktopwallpaper/CPlasmaWallpaper.h"

#include "common/Failure.h"
#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
// The address of the shell's scripting call that Evaluate sends each script to.
const QString kService = QStringLiteral("org.kde.plasmashell");
const QString kPath = QStringLiteral("/PlasmaShell");
const QString kInterface = QStringLiteral("org.kde.PlasmaShell");

// Image.Tile of Qt Quick, which the image wallpaper's FillMode takes.
constexpr int kFillTile = 3;

// Every desktop's plugin and the settings of the two plugins we use, as one
// line of JSON.
const char kReadScript[] = R"(var result = [];
var all = desktops();
for (var i = 0; i < all.length; ++i) {
    var d = all[i];
    var entry = { plugin: d.wallpaperPlugin };
    d.currentConfigGroup = ["Wallpaper", "org.kde.color", "General"];
    entry.color = d.readConfig("Color", "");
    d.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"];
    entry.image = d.readConfig("Image", "");
    entry.imageColor = d.readConfig("Color", "");
    entry.fillMode = d.readConfig("FillMode", "");
    result.push(entry);
}
print(JSON.stringify(result));
)";

// Applies `entries` (JSON text: an array as the read script prints it) to the
// desktops; a single entry goes to every desktop. Empty values are written as
// well: an entry that was empty before our change is empty again after.
const char kWriteScript[] = R"(var entries = %1;
var all = desktops();
for (var i = 0; i < all.length; ++i) {
    var d = all[i];
    var entry = entries.length == 1 ? entries[0] : entries[i];
    if (!entry)
        continue;
    d.wallpaperPlugin = entry.plugin;
    d.currentConfigGroup = ["Wallpaper", "org.kde.color", "General"];
    d.writeConfig("Color", entry.color);
    d.currentConfigGroup = ["Wallpaper", "org.kde.image", "General"];
    d.writeConfig("Image", entry.image);
    d.writeConfig("Color", entry.imageColor);
    d.writeConfig("FillMode", entry.fillMode);
    d.reloadConfig();
}
)";

// Plasma's colour form: decimal red, green and blue, alpha dropped; QColor(255, 128, 0) gives
// "255,128,0". Chained arg() works here because numbers hold no "%".
QString PlasmaColor(const QColor& color)
{
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}
} // namespace

CPlasmaWallpaper::CPlasmaWallpaper(const QDBusConnection& bus) : m_bus(bus) {}

QString CPlasmaWallpaper::Name() const
{
    return DesktopProgramName(EDesktopProgram::Plasma);
}

// The script is the call's only argument. An error reply, or no reply, fails with D-Bus's message.
// Otherwise `output` is whatever the script printed.
bool CPlasmaWallpaper::Evaluate(const QString& script, QString& output, QString* error) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("evaluateScript"));
    call.setArguments({script});
    const QDBusMessage reply = m_bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Fail(error, QStringLiteral("Plasma's desktop script: %1").arg(reply.errorMessage()));
    // value(0) gives an invalid variant when the reply has no arguments, so `output` is then empty
    // rather than out of range.
    output = reply.arguments().value(0).toString();
    return true;
}

bool CPlasmaWallpaper::Read(QJsonObject& value, QString* error) const
{
    QString output;
    if (!Evaluate(QLatin1String(kReadScript), output, error))
        return false;
    QJsonParseError parse;
    // Surrounding whitespace is trimmed before parsing. Anything but an array fails, an object or
    // empty output included, and the message quotes at most the first 200 characters.
    const QJsonDocument document = QJsonDocument::fromJson(output.trimmed().toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isArray())
        return Fail(error, QStringLiteral("Plasma's desktop script gave no list of desktops: %1")
                               .arg(output.left(200)));
    // Array order is desktops() order. Write depends on it, since the write script pairs
    // entries[i] with the i-th desktop.
    value = QJsonObject{{QStringLiteral("desktops"), document.array()}};
    return true;
}

// A missing or non-array "desktops" becomes "[]", and then the script changes no desktop. Compact
// JSON is a valid JavaScript literal, so it replaces %1 as it is, and the inserted text is not
// scanned for placeholders again.
QString CPlasmaWallpaper::WriteScript(const QJsonObject& value)
{
    const QByteArray entries = QJsonDocument(value.value(QStringLiteral("desktops")).toArray())
                                   .toJson(QJsonDocument::Compact);
    return QString::fromLatin1(kWriteScript).arg(QString::fromUtf8(entries));
}

QString CPlasmaWallpaper::ApplyScript(const CWallpaperChoice& choice)
{
    // The colour goes into the colour plugin's group in both cases. The image keys start empty, so
    // an untiled choice clears them: colour (0,0,128) gives plugin "org.kde.color", color
    // "0,0,128", and image, imageColor and fillMode "".
    QJsonObject entry{{QStringLiteral("color"), PlasmaColor(choice.color)},
                      {QStringLiteral("image"), QString()},
                      {QStringLiteral("imageColor"), QString()},
                      {QStringLiteral("fillMode"), QString()}};
    if (choice.IsTiled()) {
        entry.insert(QStringLiteral("plugin"), QStringLiteral("org.kde.image"));
        entry.insert(QStringLiteral("image"), QUrl::fromLocalFile(choice.strPicture).toString());
        entry.insert(QStringLiteral("imageColor"), PlasmaColor(choice.color));
        entry.insert(QStringLiteral("fillMode"), QString::number(kFillTile));
    } else {
        entry.insert(QStringLiteral("plugin"), QStringLiteral("org.kde.color"));
    }
    // A one-entry array, which the write script hands to every desktop.
    return WriteScript(QJsonObject{{QStringLiteral("desktops"), QJsonArray{entry}}});
}

bool CPlasmaWallpaper::Write(const QJsonObject& value, QString* error)
{
    QString output;
    // The write script prints nothing, so `output` is ignored. Success means only that the shell
    // replied without an error.
    return Evaluate(WriteScript(value), output, error);
}

bool CPlasmaWallpaper::Apply(const CWallpaperChoice& choice, QString* error)
{
    QString output;
    return Evaluate(ApplyScript(choice), output, error);
}

/*
 * Reads and writes XFCE's backdrop through xfconfd over D-Bus, on channel xfce4-desktop. Backdrops
 * lists the property prefixes, one per screen, monitor and workspace, found in the channel or
 * built from the monitor list. Read fetches four properties per prefix into a flat object keyed by
 * full property path, with null for each one that is absent. Write sets each non-null key with the
 * D-Bus type FromJson picks and resets each null key. Apply writes the colour and image style to
 * every prefix.
 */
#include "platform/desktopwallpaper/CXfconfWallpaper.h"

#include "common/Failure.h"
#include "platform/desktopwallpaper/EDesktopProgram.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace {
const QString kService = QStringLiteral("org.xfce.Xfconf");
const QString kPath = QStringLiteral("/org/xfce/Xfconf");
const QString kInterface = QStringLiteral("org.xfce.Xfconf");
const QString kChannel = QStringLiteral("xfce4-desktop");

// The properties of one backdrop we change, and so save and put back.
const QString kColorStyle = QStringLiteral("color-style");
// The backdrop's colour: four doubles, red, green, blue and alpha.
const QString kRgba = QStringLiteral("rgba1");
const QString kImageStyle = QStringLiteral("image-style");
const QString kLastImage = QStringLiteral("last-image");
const QStringList kOurProperties = {kColorStyle, kRgba, kImageStyle, kLastImage};

constexpr int kColorSolid = 0;
constexpr int kImageNone = 0;
constexpr int kImageTiled = 2;

// Only builds the message; callers send it on m_bus.
QDBusMessage Call(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    return call;
}

QString Reason(const char* step, const QDBusError& error)
{
    return QStringLiteral("xfconf %1: %2").arg(QLatin1String(step), error.message());
}

// xfconf hands arrays over as arrays of variants; the backdrop's colour is
// four numbers.
QJsonValue ToJson(const QVariant& value)
{
    // Arrays arrive as a QDBusArgument of variants, and each element is unwrapped; rgba1 becomes
    // e.g. [0, 0, 0.5, 1]. Other values convert directly.
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        QJsonArray items;
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusVariant item;
            argument >> item;
            items.append(QJsonValue::fromVariant(item.variant()));
        }
        argument.endArray();
        return items;
    }
    return QJsonValue::fromVariant(value);
}

// The D-Bus type of each property we write: xfdesktop ignores a value of
// another type.
QVariant FromJson(const QString& property, const QJsonValue& value)
{
    // Matched on the end of the full path. rgba1 becomes a list of doubles, last-image a string,
    // and every other property an int. A value that is no number gives 0.
    if (property.endsWith(kRgba)) {
        QVariantList numbers;
        for (const QJsonValue& number : value.toArray())
            numbers.append(number.toDouble());
        return numbers;
    }
    if (property.endsWith(kLastImage))
        return value.toString();
    return value.toInt();
}
} // namespace

CXfconfWallpaper::CXfconfWallpaper(const QStringList& monitors, const QDBusConnection& bus)
    : m_monitors(monitors), m_bus(bus)
{}

QString CXfconfWallpaper::Name() const
{
    return DesktopProgramName(EDesktopProgram::Xfce);
}

bool CXfconfWallpaper::Backdrops(QStringList& prefixes, QString* error) const
{
    const QDBusReply<QVariantMap> reply = m_bus.call(
        Call(QStringLiteral("GetAllProperties"), {kChannel, QStringLiteral("/backdrop")}));
    // A channel without properties is an error to xfconfd; so is one
    // xfdesktop has not written yet.
    if (!reply.isValid() &&
        reply.error().name() != QLatin1String("org.xfce.Xfconf.Error.PropertyNotFound") &&
        reply.error().name() != QLatin1String("org.xfce.Xfconf.Error.ChannelNotFound"))
        return Fail(error, Reason("GetAllProperties", reply.error()));
    // Captures everything up to the workspace with its trailing slash:
    // ".../screen0/monitorVGA-1/workspace1/last-image" gives
    // "/backdrop/screen0/monitorVGA-1/workspace1/". Keys outside a workspace are skipped.
    static const QRegularExpression backdrop(
        QStringLiteral("^(/backdrop/screen\\d+/monitor[^/]+/workspace\\d+/)"));
    QSet<QString> seen;
    // The two tolerated errors count as an empty channel.
    const QVariantMap properties = reply.isValid() ? reply.value() : QVariantMap();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QRegularExpressionMatch match = backdrop.match(it.key());
        // Many properties share a prefix, and `seen` keeps each prefix once.
        if (match.hasMatch() && !seen.contains(match.captured(1))) {
            seen.insert(match.captured(1));
            prefixes.append(match.captured(1));
        }
    }
    // A desktop nobody has set up yet: xfdesktop looks for the first
    // workspace of each monitor it shows.
    if (prefixes.isEmpty())
        for (const QString& monitor : m_monitors)
            prefixes.append(QStringLiteral("/backdrop/screen0/monitor%1/workspace0/").arg(monitor));
    // Sorting gives the same order on every call.
    prefixes.sort();
    return true;
}

bool CXfconfWallpaper::Read(QJsonObject& value, QString* error) const
{
    QStringList prefixes;
    if (!Backdrops(prefixes, error))
        return false;
    value = QJsonObject();
    for (const QString& prefix : prefixes) {
        for (const QString& name : kOurProperties) {
            const QString property = prefix + name;
            const QDBusMessage reply =
                m_bus.call(Call(QStringLiteral("GetProperty"), {kChannel, property}));
            // The reply wraps the value in a variant. A property that is not found is stored as
            // null, so Write later resets it. Any other error stops the read, and `value` may then
            // hold only part of the properties.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                value.insert(
                    property,
                    ToJson(reply.arguments().constFirst().value<QDBusVariant>().variant()));
            else if (reply.errorName() == QLatin1String("org.xfce.Xfconf.Error.PropertyNotFound") ||
                     reply.errorName() == QLatin1String("org.xfce.Xfconf.Error.ChannelNotFound"))
                value.insert(property, QJsonValue::Null);
            else
                return Fail(error, Reason("GetProperty", QDBusError(reply)));
        }
    }
    return true;
}

bool CXfconfWallpaper::SetProperty(const QString& property, const QVariant& value, QString* error)
{
    // The value goes as a D-Bus variant of the type FromJson or Apply chose. A failure message
    // names the property.
    const QDBusMessage reply =
        m_bus.call(Call(QStringLiteral("SetProperty"),
                        {kChannel, property, QVariant::fromValue(QDBusVariant(value))}));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Fail(error, Reason("SetProperty", QDBusError(reply)) +
                               QStringLiteral(" (%1)").arg(property));
    return true;
}

bool CXfconfWallpaper::Write(const QJsonObject& value, QString* error)
{
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        // A recorded value is set again with its D-Bus type, and a null one is reset.
        if (!it.value().isNull()) {
            if (!SetProperty(it.key(), FromJson(it.key(), it.value()), error))
                return false;
            continue;
        }
        // Absent before: removed again, so that xfdesktop's default applies.
        const QDBusMessage reply =
            m_bus.call(Call(QStringLiteral("ResetProperty"), {kChannel, it.key(), false}));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return Fail(error, Reason("ResetProperty", QDBusError(reply)));
    }
    return true;
}

bool CXfconfWallpaper::Apply(const CWallpaperChoice& choice, QString* error)
{
    QStringList prefixes;
    if (!Backdrops(prefixes, error))
        return false;
    // Doubles: QColor's float would not go over D-Bus, and xfconf stores doubles.
    const QVariantList rgba = {double(choice.color.redF()), double(choice.color.greenF()),
                               double(choice.color.blueF()), 1.0};
    for (const QString& prefix : prefixes) {
        // Stops at the first failure; backdrops done before it stay changed.
        if (!SetProperty(prefix + kColorStyle, kColorSolid, error) ||
            !SetProperty(prefix + kRgba, rgba, error) ||
            !SetProperty(prefix + kImageStyle, choice.IsTiled() ? kImageTiled : kImageNone, error))
            return false;
        // For the colour alone last-image is left as it is; only the image style changes.
        if (choice.IsTiled() && !SetProperty(prefix + kLastImage, choice.strPicture, error))
            return false;
    }
    return true;
}

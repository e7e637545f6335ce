/*
 * Reads, writes and applies a desktop background through GSettings for one background schema. Read
 * saves each key this program changes as GVariant text, or null when the user never set it. Write
 * puts such an object back and resets null keys to their defaults. Apply builds the same kind of
 * object from a wallpaper choice and passes it to Write. Only keys the installed schema has are
 * touched.
 */
#include "platform/desktopwallpaper/CGSettingsWallpaper.h"

#include "common/Failure.h"

#include <QUrl>

// GLib's D-Bus headers name a struct member "signals", which Qt's keyword
// macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace {
const QString kOptions = QStringLiteral("picture-options");
const QString kColor = QStringLiteral("primary-color");
const QString kShading = QStringLiteral("color-shading-type");

// Gives each GLib type its matching free or unref call, so a GPtr releases what it holds.
struct CUnref
{
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
    void operator()(GSettings* settings) const { g_object_unref(settings); }
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
    void operator()(GVariant* value) const { g_variant_unref(value); }
    void operator()(gchar* text) const { g_free(text); }
    void operator()(GError* error) const { g_error_free(error); }
};
template <typename T> using GPtr = std::unique_ptr<T, CUnref>;

GPtr<GSettingsSchema> LookUp(const QString& id)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return nullptr;
    // The lookup is recursive, so schemas from parent sources count; null means the schema is not
    // installed.
    return GPtr<GSettingsSchema>(
        g_settings_schema_source_lookup(source, id.toUtf8().constData(), TRUE));
}

// The keys we change, of those the installed schema has.
QStringList OurKeys(const CBackgroundSchema& schema, GSettingsSchema* installed)
{
    QStringList keys;
    // Picture keys come first, then the three shared keys; a key the schema lacks is skipped, such
    // as picture-uri-dark on an older GNOME.
    for (const QString& key : schema.pictureKeys + QStringList{kOptions, kColor, kShading})
        if (g_settings_schema_has_key(installed, key.toUtf8().constData()))
            keys.append(key);
    return keys;
}
} // namespace

CGSettingsWallpaper::CGSettingsWallpaper(const CBackgroundSchema& schema) : m_schema(schema) {}

QString CGSettingsWallpaper::Name() const
{
    return DesktopProgramName(m_schema.program);
}

bool CGSettingsWallpaper::IsInstalled(QString* error) const
{
    if (!LookUp(m_schema.schemaId))
        return Fail(
            error,
            QStringLiteral("The settings schema %1 is not installed").arg(m_schema.schemaId));
    return true;
}

bool CGSettingsWallpaper::Read(QJsonObject& value, QString* error) const
{
    const GPtr<GSettingsSchema> schema = LookUp(m_schema.schemaId);
    // IsInstalled repeats the lookup to fill in the error and return false.
    if (!schema)
        return IsInstalled(error);
    const GPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    value = QJsonObject();
    for (const QString& key : OurKeys(m_schema, schema.get())) {
        // Only what the user set: a default stays a default when put back.
        const GPtr<GVariant> user(
            g_settings_get_user_value(settings.get(), key.toUtf8().constData()));
        if (!user) {
            value.insert(key, QJsonValue::Null);
            continue;
        }
        // Printed without type annotations, so a string key gives its value in single quotes, such
        // as 'wallpaper'.
        const GPtr<gchar> text(g_variant_print(user.get(), FALSE));
        value.insert(key, QString::fromUtf8(text.get()));
    }
    return true;
}

bool CGSettingsWallpaper::Write(const QJsonObject& value, QString* error)
{
    const GPtr<GSettingsSchema> schema = LookUp(m_schema.schemaId);
    if (!schema)
        return IsInstalled(error);
    const GPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    const QStringList keys = OurKeys(m_schema, schema.get());
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        // Keys this program does not change are ignored rather than refused.
        if (!keys.contains(it.key()))
            continue;
        const QByteArray key = it.key().toUtf8();
        if (it.value().isNull()) {
            g_settings_reset(settings.get(), key.constData());
            continue;
        }
        const GPtr<GSettingsSchemaKey> schemaKey(
            g_settings_schema_get_key(schema.get(), key.constData()));
        GError* parseError = nullptr;
        // The text is parsed as the key's own type, so a value of the wrong type fails here with
        // GLib's message.
        GVariant* parsed = g_variant_parse(g_settings_schema_key_get_value_type(schemaKey.get()),
                                           it.value().toString().toUtf8().constData(), nullptr,
                                           nullptr, &parseError);
        // Keys handled earlier in the loop have already been set when a later one fails.
        if (parsed == nullptr) {
            const GPtr<GError> owned(parseError);
            return Fail(error,
                        QStringLiteral("%1 %2: %3")
                            .arg(m_schema.schemaId, it.key(), QString::fromUtf8(owned->message)));
        }
        // set_value takes the floating reference.
        if (!g_settings_set_value(settings.get(), key.constData(), parsed))
            return Fail(
                error,
                QStringLiteral("%1 %2: the value was refused").arg(m_schema.schemaId, it.key()));
    }
    // Waits until the pending writes have reached the settings backend.
    g_settings_sync();
    return true;
}

bool CGSettingsWallpaper::Apply(const CWallpaperChoice& choice, QString* error)
{
    QJsonObject value;
    // GVariant text, as Read gives it: the same Write then serves both.
    const auto quoted = [](const QString& text) {
        // ref_sink takes the floating reference, so GPtr owns the value and unrefs it.
        const GPtr<GVariant> string(
            g_variant_ref_sink(g_variant_new_string(text.toUtf8().constData())));
        const GPtr<gchar> printed(g_variant_print(string.get(), FALSE));
        return QString::fromUtf8(printed.get());
    };
    const QString picture =
        !choice.IsTiled() ? QString()
        : m_schema.bPictureAsUri
            ? QUrl::fromLocalFile(choice.strPicture).toString(QUrl::FullyEncoded)
            : choice.strPicture;
    for (const QString& key : m_schema.pictureKeys)
        value.insert(key, quoted(picture));
    // Without a picture, the schema's own option shows the colour alone.
    value.insert(kOptions,
                 quoted(choice.IsTiled() ? QStringLiteral("wallpaper") : m_schema.noPictureOption));
    // QColor::name gives #rrggbb, and the shading is always solid.
    value.insert(kColor, quoted(choice.color.name()));
    value.insert(kShading, quoted(QStringLiteral("solid")));
    return Write(value, error);
}

#include "platform/shell/CLauncherTrust.h"

#include "common/Failure.h"

#include <QCryptographicHash>
#include <QFile>

// GLib's D-Bus headers name a struct member "signals", which Qt's keyword
// macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <memory>

namespace {
template <typename T> struct GObjectDeleter
{
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

constexpr char kXfceChecksum[] = "metadata::xfce-exe-checksum";
constexpr char kGnomeTrusted[] = "metadata::trusted";
constexpr char kCajaTrusted[] = "metadata::caja-trusted-launcher";
} // namespace

bool CLauncherTrust::Mark(const QString& path, QString* error)
{
    // The checksum is of the bytes on disk, not of what the caller meant to
    // write: a mark that does not match them is no mark at all.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray checksum = XfceChecksum(file.readAll());
    file.close();

    GObjectPtr<GFileInfo> info(g_file_info_new());
    g_file_info_set_attribute_string(info.get(), kXfceChecksum, checksum.constData());
    g_file_info_set_attribute_string(info.get(), kGnomeTrusted, "true");
    g_file_info_set_attribute_string(info.get(), kCajaTrusted, "true");

    GObjectPtr<GFile> location(g_file_new_for_path(QFile::encodeName(path).constData()));
    GError* failure = nullptr;
    // All three in one call: GLib tries each and reports the first refusal.
    if (!g_file_set_attributes_from_info(location.get(), info.get(), G_FILE_QUERY_INFO_NONE,
                                         nullptr, &failure)) {
        const QString reason = QStringLiteral("%1: cannot mark the launcher as trusted: %2")
                                   .arg(path, QString::fromUtf8(failure->message));
        g_error_free(failure);
        return Fail(error, reason);
    }
    return true;
}

QByteArray CLauncherTrust::XfceChecksum(const QByteArray& content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

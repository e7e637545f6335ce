/*
 * Fakes Plasma's desktop scripting with a script engine. The constructor loads a small Desktop
 * prototype and fills the global array `all` with `count` desktops. evaluateScript records each
 * script, clears `printed`, runs the script and returns whatever print collected. Config entries
 * are keyed by the current config group joined with slashes, then the key, so group ["Wallpaper",
 * "General"] and key "Image" become "Wallpaper/General/Image". Plugin, Config and SetDesktop read
 * and seed those desktops directly for the test. Register must succeed before the slot can be
 * reached on the bus, and the destructor undoes the registration only when it succeeded.
 */
#include "tests/desktopwallpaper/CFakePlasmaShell.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {
// writeConfig stores every value as a string, and readConfig returns the fallback only for an
// entry never written; reloadConfig only counts its calls.
const char kDesktops[] = R"(
var printed = "";
function print(text) { printed += text + "\n"; }
function Desktop() {
    this.wallpaperPlugin = "org.kde.image";
    this.currentConfigGroup = [];
    this.config = {};
    this.reloads = 0;
}
Desktop.prototype.readConfig = function(key, fallback) {
    var value = this.config[this.currentConfigGroup.join("/") + "/" + key];
    return value === undefined ? fallback : value;
};
Desktop.prototype.writeConfig = function(key, value) {
    this.config[this.currentConfigGroup.join("/") + "/" + key] = String(value);
};
Desktop.prototype.reloadConfig = function() { ++this.reloads; };
var all = [];
function desktops() { return all; }
)";
} // namespace

CFakePlasmaShell::CFakePlasmaShell(int count)
{
    m_engine.evaluate(QLatin1String(kDesktops));
    m_engine.evaluate(
        QStringLiteral("for (var i = 0; i < %1; ++i) all.push(new Desktop());").arg(count));
}

CFakePlasmaShell::~CFakePlasmaShell()
{
    if (m_bRegistered) {
        QDBusConnection::sessionBus().unregisterObject(QStringLiteral("/PlasmaShell"));
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.kde.plasmashell"));
    }
}

bool CFakePlasmaShell::Register()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_bRegistered =
        bus.registerObject(QStringLiteral("/PlasmaShell"), this, QDBusConnection::ExportAllSlots) &&
        bus.registerService(QStringLiteral("org.kde.plasmashell"));
    return m_bRegistered;
}

QString CFakePlasmaShell::evaluateScript(const QString& script)
{
    // Recorded before running, so a script that throws is still listed.
    scripts.append(script);
    // Reset before each script, so the reply holds only this script's prints.
    m_engine.evaluate(QStringLiteral("printed = \"\";"));
    const QJSValue result = m_engine.evaluate(script);
    // Plasma answers a script that throws with a D-Bus error.
    if (result.isError()) {
        sendErrorReply(QDBusError::Failed, result.toString());
        return QString();
    }
    return m_engine.evaluate(QStringLiteral("printed")).toString();
}

QString CFakePlasmaShell::Plugin(int index)
{
    // The engine formats the desktop's plugin into a string.
    return m_engine.evaluate(QStringLiteral("all[%1].wallpaperPlugin").arg(index)).toString();
}

QString CFakePlasmaShell::Config(int index, const QString& entry)
{
    const QJSValue value = m_engine.globalObject()
                               .property(QStringLiteral("all"))
                               .property(quint32(index))
                               .property(QStringLiteral("config"))
                               .property(entry);
    // An entry never written reads as a null QString, which a test can tell from an empty value a
    // script wrote.
    return value.isUndefined() ? QString() : value.toString();
}

void CFakePlasmaShell::SetDesktop(int index, const QString& plugin, const QString& entry,
                                  const QString& value)
{
    QJSValue desktop =
        m_engine.globalObject().property(QStringLiteral("all")).property(quint32(index));
    desktop.setProperty(QStringLiteral("wallpaperPlugin"), plugin);
    // The entry goes straight into the config object, with the full "group/key" as its name, as
    // writeConfig would store it.
    desktop.property(QStringLiteral("config")).setProperty(entry, value);
}

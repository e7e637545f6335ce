/*
 * Builds the engine's flag string by appending a flag only when no flag of the same name, the part
 * before '=', is present already. The host's memory flags pass the same test, so a flag the user
 * set keeps its value.
 */
#include "deskhost/EngineFlags.h"

#include <QList>

namespace {

const QByteArray kEnableLowEnd = QByteArrayLiteral("--enable-low-end-device-mode");
const QByteArray kDisableLowEnd = QByteArrayLiteral("--disable-low-end-device-mode");

QByteArray FlagName(const QByteArray& flag)
{
    const int equals = flag.indexOf('=');
    return equals < 0 ? flag : flag.left(equals);
}

} // namespace

QByteArray WithEngineFlag(const QByteArray& flags, const QByteArray& flag)
{
    const QByteArray name = FlagName(flag);
    // Runs of blanks collapse, so the flags are compared one by one; a user's "--js-flags=..."
    // matches the name "--js-flags" and keeps the host's from being added.
    for (const QByteArray& present : flags.simplified().split(' ')) {
        if (FlagName(present) == name)
            return flags;
    }
    // On empty flags the result is the flag alone, with no leading blank.
    return (flags.trimmed() + ' ' + flag).trimmed();
}

void AddEngineFlag(const QByteArray& flag)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            WithEngineFlag(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), flag));
}

QByteArray HostScriptFlags()
{
    // The renderer takes --js-flags apart at the commas; a blank would end
    // the value, as the engine splits its command line at blanks.
    return QByteArrayLiteral("--js-flags=--optimize-for-size,--expose-gc,--max-old-space-size=") +
           QByteArray::number(kHostScriptHeapMb);
}

QByteArray WithHostMemoryFlags(const QByteArray& flags)
{
    QByteArray result = WithEngineFlag(flags, HostScriptFlags());
    // Equal means a --disable-low-end-device-mode flag is present already; a user's --enable flag
    // is likewise kept by the last call, as its name is present.
    const bool userChoseFullMode = WithEngineFlag(result, kDisableLowEnd) == result;
    if (userChoseFullMode)
        return result;
    return WithEngineFlag(result, kEnableLowEnd);
}

void ChooseHostMemory()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            WithHostMemoryFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

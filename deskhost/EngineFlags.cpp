#include "deskhost/EngineFlags.h"

#include <QList>

namespace {

QByteArray FlagName(const QByteArray& flag)
{
    const int equals = flag.indexOf('=');
    return equals < 0 ? flag : flag.left(equals);
}

} // namespace

QByteArray WithEngineFlag(const QByteArray& flags, const QByteArray& flag)
{
    const QByteArray name = FlagName(flag);
    for (const QByteArray& present : flags.simplified().split(' ')) {
        if (FlagName(present) == name)
            return flags;
    }
    return (flags.trimmed() + ' ' + flag).trimmed();
}

void AddEngineFlag(const QByteArray& flag)
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            WithEngineFlag(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), flag));
}

void ChooseHostMemory()
{
    AddEngineFlag(QByteArrayLiteral("--js-flags=--optimize-for-size"));
}

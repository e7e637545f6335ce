#include "setup/app/SetupWindowModule.h"

#include "common/Failure.h"

#include <QFileInfo>
#include <QLibrary>

RunSetupWindowFunction LoadSetupWindow(const QString& programFolder, QString* error)
{
    // The module stays loaded for the rest of the run: QLibrary does not
    // unload it when it goes.
    const QString path = programFolder + QLatin1String(kSetupWindowModule);
    // For a missing file QLibrary tries other names too and reports the last.
    if (!QFileInfo::exists(path)) {
        Fail(error, QStringLiteral("%1 is missing").arg(path));
        return nullptr;
    }
    QLibrary module(path);
    if (!module.load()) {
        Fail(error, module.errorString());
        return nullptr;
    }
    const auto run = reinterpret_cast<RunSetupWindowFunction>(module.resolve(kSetupWindowEntry));
    // QLibrary gives no reason of its own for a missing symbol.
    if (run == nullptr)
        Fail(error, QStringLiteral("%1 has no function %2")
                        .arg(module.fileName(), QLatin1String(kSetupWindowEntry)));
    return run;
}

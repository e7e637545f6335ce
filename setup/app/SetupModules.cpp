#include "setup/app/SetupModules.h"

#include "common/Failure.h"

#include <QFileInfo>
#include <QLibrary>

namespace {
QFunctionPointer LoadEntry(const QString& programFolder, const char* moduleName, const char* entry,
                           QString* error)
{
    // The module stays loaded for the rest of the run: QLibrary does not
    // unload it when it goes.
    const QString path = programFolder + QLatin1String(moduleName);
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
    const QFunctionPointer run = module.resolve(entry);
    // QLibrary gives no reason of its own for a missing symbol.
    if (run == nullptr)
        Fail(error,
             QStringLiteral("%1 has no function %2").arg(module.fileName(), QLatin1String(entry)));
    return run;
}
} // namespace

RunSetupWindowFunction LoadSetupWindow(const QString& programFolder, QString* error)
{
    return reinterpret_cast<RunSetupWindowFunction>(
        LoadEntry(programFolder, kSetupWindowModule, kSetupWindowEntry, error));
}

RunSetupUninstallFunction LoadSetupUninstall(const QString& programFolder, QString* error)
{
    return reinterpret_cast<RunSetupUninstallFunction>(
        LoadEntry(programFolder, kSetupUninstallModule, kSetupUninstallEntry, error));
}

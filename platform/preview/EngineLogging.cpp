/*
 * Quiets the web engine's start-up logging unless the user has set Qt's logging rules. A category
 * rule hides the engine's set-up block. A message handler placed in front of the previous one
 * drops the single backend notice and passes every other message on.
 */
#include "platform/preview/EngineLogging.h"

#include <QLoggingCategory>

namespace {

// Set once by QuietEngineLogging; DropBackendNotice forwards every message it keeps to this
// handler.
QtMessageHandler g_previousHandler = nullptr;

void DropBackendNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsEngineBackendNotice(type, context.category, message))
        return;
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, message);
}

} // namespace

QString QuietEngineLogRules(const QProcessEnvironment& environment)
{
    // An empty variable chooses nothing, as Qt reads it.
    if (!environment.value(QStringLiteral("QT_LOGGING_RULES")).isEmpty() ||
        !environment.value(QStringLiteral("QT_LOGGING_CONF")).isEmpty())
        return QString();
    return QStringLiteral("qt.webenginecontext.info=false");
}

bool IsEngineBackendNotice(QtMsgType type, const char* category, const QString& message)
{
    // Uncategorized qWarning output arrives under "default"; the text must match exactly after
    // whitespace is trimmed.
    return type == QtWarningMsg && qstrcmp(category, "default") == 0 &&
           message.trimmed() == QLatin1String("No suitable graphics backend found");
}

void QuietEngineLogging()
{
    const QString rules = QuietEngineLogRules(QProcessEnvironment::systemEnvironment());
    if (rules.isEmpty())
        return;
    QLoggingCategory::setFilterRules(rules);
    // Installed only when rules were set, so a user who chose rules still sees the notice.
    g_previousHandler = qInstallMessageHandler(DropBackendNotice);
}

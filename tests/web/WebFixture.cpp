/*
 * Helpers for the web tests: they run page scripts to an answer, write solid-colour photos and
 * compare colours with a tolerance. CDesktopFixture copies the built resource library into its
 * program folder and adds photos to the document. Its Generate runs the desktop update against a
 * counting fake launcher and adds that launcher's starts to hostStarts.
 */
#include "tests/web/WebFixture.h"

#include "wizard/generation/DesktopUpdate.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QWebEnginePage>

#include <memory>

QVariant RunJs(QWebEnginePage* page, const QString& script, int timeoutMs)
{
    // The answer is shared with the callback, so a callback that comes after a timeout still
    // writes into live memory.
    struct CAnswer
    {
        bool arrived = false;
        QVariant value;
        QEventLoop loop;
    };
    auto answer = std::make_shared<CAnswer>();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->arrived = true;
        answer->loop.quit();
    });
    // If the callback already ran, exec is skipped, because a quit before exec would not end the
    // loop.
    if (!answer->arrived) {
        // The loop ends on whichever comes first, the timer or the callback.
        QTimer::singleShot(timeoutMs, &answer->loop, &QEventLoop::quit);
        answer->loop.exec();
    }
    return answer->arrived ? answer->value : QVariant();
}

bool MakePhoto(const QString& path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // Missing parent folders are made first. 95 is the quality passed to the image writer.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, nullptr, 95);
}

QString BuiltLibraryPath()
{
    return qEnvironmentVariable("GB_PROGRAM_DIR") + QStringLiteral("/ReelUtil.dll");
}

bool ColorNear(QRgb actual, QColor expected, int tolerance)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance &&
           qAbs(qGreen(actual) - expected.green()) <= tolerance &&
           qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

CDesktopFixture::CDesktopFixture(const QString& programFolderName)
    : CDocumentFixture(programFolderName, kNow)
{
    // QFile::copy does not replace a file that already exists.
    QFile::copy(BuiltLibraryPath(), ProgramFolder() + QStringLiteral("ReelUtil.dll"));
}

QString CDesktopFixture::Path(const QString& relative) const
{
    return dir.path() + QLatin1Char('/') + relative;
}

QString CDesktopFixture::AddPhoto(const QString& name, QSize size, QColor color)
{
    const QString path = Path(QStringLiteral("photos/") + name);
    MakePhoto(path, size, color);
    AppendPhoto(path.toUtf8(), size.height(), size.width());
    return path;
}

EOutcome CDesktopFixture::Generate()
{
    auto fake = std::make_unique<CFakeDeskHostLauncher>();
    // The raw pointer stays valid because `desktop` owns the launcher until Generate returns.
    CFakeDeskHostLauncher* counter = fake.get();
    CActiveDesktop desktop(StatePath(), std::move(fake));
    const EOutcome outcome = RunDesktopUpdate(doc, store, clock, desktop);
    // Adds to the count, so it totals the starts over every call of Generate.
    hostStarts += counter->starts;
    return outcome;
}

#pragma once

#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/IDeskHostLauncher.h"
#include "tests/support/DocumentFixture.h"
#include "wizard/generation/EOutcome.h"

#include <QColor>
#include <QSize>
#include <QTemporaryDir>
#include <QVariant>

class QWebEnginePage;

// Runs script in the page's main world and returns its answer; an invalid
// value when none came within `timeoutMs`.
QVariant RunJs(QWebEnginePage* page, const QString& script, int timeoutMs = 10000);

// Writes a picture of `size` filled with `color`, in the format the file
// name's extension names.
bool MakePhoto(const QString& path, QSize size, QColor color);

// The resource library of this build, in the build's program folder.
QString BuiltLibraryPath();

// True when the two colours differ by at most `tolerance` in each channel
// (JPEG and scaling shift colours a little).
bool ColorNear(QRgb actual, QColor expected, int tolerance = 24);

// Counts the starts of the desktop host instead of starting one.
class CFakeDeskHostLauncher : public IDeskHostLauncher
{
public:
    bool EnsureRunning() override
    {
        ++starts;
        return result;
    }

    int starts = 0;
    bool result = true;
};

// A program folder with a blank in its name ("prog dir/", or the name given)
// holding a copy of the built resource library, the wizard's settings over
// fakes, a document with the factory settings, and an Active Desktop state
// file of its own.
struct CDesktopFixture : CDocumentFixture
{
    static constexpr qint64 kNow = 1700000000;

    explicit CDesktopFixture(const QString& programFolderName = QStringLiteral("prog dir"));

    QString Path(const QString& relative) const;
    QString ProgramFolder() const { return Path(programFolderName + QLatin1Char('/')); }
    QString StatePath() const { return Path(QStringLiteral("config/ActiveDesktop.json")); }
    QString DesktopPagePath() const { return ProgramFolder() + QStringLiteral("DskMain.htm"); }

    // Writes a photo into "photos/" and appends it to the document's list
    // with its true size.
    QString AddPhoto(const QString& name, QSize size, QColor color);

    // Writes the pages for the document and applies them to the state file,
    // as Finish does, with a launcher that only counts. Returns the outcome.
    EOutcome Generate();

    int hostStarts = 0; // how often Generate asked for the desktop host
};

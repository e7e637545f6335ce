#include "wizard/generation/CWallpaperWriter.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "common/FileUrl.h"
#include "common/PathCompare.h"
#include "common/SaveFile.h"
#include "platform/clock/IClock.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/CPictureList.h"
#include "wizard/generation/GenerationLog.h"
#include "wizard/generation/PageFile.h"
#include "wizard/generation/ResourceFormat.h"
#include "wizard/generation/TextHelpers.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"
#include "wizard/store/CSettingsStore.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The reason of a failed page write: which page, its file, and why.
QString CannotWrite(const char* page, const QByteArray& path, const QString& reason)
{
    return QStringLiteral("Cannot write the %1 %2: %3")
        .arg(QLatin1String(page), QString::fromUtf8(path), reason);
}
} // namespace

CWallpaperWriter::CWallpaperWriter(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                                   const CPageTemplates& templates)
    : m_doc(doc), m_store(store), m_clock(clock), m_templates(templates)
{}

EOutcome CWallpaperWriter::Generate(const QByteArray& pageName, QString* error)
{
    QString reason;
    if (ChooseTarget(m_doc, m_store, pageName, m_plan, &reason) && WritePages(&reason))
        return m_plan.outcome;
    qCWarning(lcGeneration).noquote() << reason;
    Fail(error, reason);
    return EOutcome::Failed;
}

bool CWallpaperWriter::WritePages(QString* error) const
{
    QByteArray listPath = m_plan.pageFolder + kSlideShowPageFile;
    if (m_plan.outcome == EOutcome::Merged) {
        // The user's page is copied as it is first; when the frame cannot go
        // in, the copy is left unchanged.
        if (!CopyWallpaper(m_plan.pagePath, m_plan.wallpaperPath, error))
            return false;
        if (!PickListName(m_plan.wallpaperText, listPath))
            return Fail(error, CannotWrite("desktop page", m_plan.pagePath,
                                           QStringLiteral("the wallpaper names every slide-show "
                                                          "page up to number 99 already")));
    }
    if (m_plan.writePage && !WriteDesktopPage(listPath, error))
        return false;
    return WriteSlideShowPage(listPath, error);
}

bool CWallpaperWriter::CopyWallpaper(const QByteArray& target, const QByteArray& source,
                                     QString* error)
{
    // Two names of one file (a link, or a wallpaper named by a relative path):
    // copying would empty the source before it is read. Names that differ
    // only in case are two files here, and the wallpaper must be copied.
    if (SameFileOnDisk(target, source))
        return true;
    const QString from = QString::fromUtf8(source);
    const QString to = QString::fromUtf8(target);
    const auto cannotCopy = [&from, &to](const QString& reason) {
        return QStringLiteral("Cannot copy the wallpaper page %1 to %2: %3").arg(from, to, reason);
    };
    QFile in(from);
    if (!QFileInfo(in).isFile())
        return Fail(error, cannotCopy(QStringLiteral("it is not a regular file")));
    if (!in.open(QIODevice::ReadOnly))
        return Fail(error, cannotCopy(in.errorString()));
    QString reason;
    const bool copied = SaveFileReplacing(
        to,
        [&in](QIODevice& out) {
            for (;;) {
                const QByteArray chunk = in.read(64 * 1024);
                if (chunk.isEmpty())
                    return in.error() == QFileDevice::NoError;
                if (!WriteAll(out, chunk))
                    return false;
            }
        },
        &reason);
    // A read that failed half-way leaves the target device without an error
    // of its own: the source's says why.
    if (!copied)
        return Fail(error,
                    cannotCopy(in.error() != QFileDevice::NoError ? in.errorString() : reason));
    return true;
}

bool CWallpaperWriter::PickListName(const QByteArray& pageText, QByteArray& name)
{
    const CPathParts parts = SplitPath(name);
    const QString base = QString::fromUtf8(parts.base);
    if (base.size() <= 2 || !pageText.contains(parts.base))
        return true;
    const QByteArray prefix = base.chopped(2).toUtf8();
    for (int number = 1; number <= 99; ++number) {
        const QByteArray candidate = FormatResource("%s%.2d", {prefix, number});
        if (!pageText.contains(candidate)) {
            name = parts.folder + candidate + parts.ext;
            return true;
        }
    }
    return false;
}

QByteArray CWallpaperWriter::BuildBodyOptions() const
{
    switch (m_plan.pageKind) {
    case BK_SOLID:
        return "BGCOLOR='" + ToHtmlColor(m_doc.GetSolidColor()) + "'";
    case BK_PATTERN:
        return "BACKGROUND='" + ToFileUrl(m_doc.GetPattern()) + "' BGCOLOR='" + kPatternColor + "'";
    default:
        return QByteArray();
    }
}

bool CWallpaperWriter::WriteDesktopPage(const QByteArray& listPath, QString* error) const
{
    const QByteArray& path = m_plan.pagePath;
    QByteArray text;
    if (m_plan.outcome == EOutcome::Merged) {
        text = m_plan.wallpaperText;
    } else {
        text = m_templates.desktopPage;
        if (!ReplaceFirst(text, "$BODY_OPT$", BuildBodyOptions()))
            return Fail(error, CannotWrite("desktop page", path,
                                           QStringLiteral("its template has no $BODY_OPT$")));
    }

    const CPathParts parts = SplitPath(listPath);
    const CRect frame = m_doc.GetFrameRect();
    const QByteArray frameText = FormatResource(
        m_templates.frameText, {parts.base, frame.top, frame.left, qint64(frame.bottom) - frame.top,
                                qint64(frame.right) - frame.left, ToFileUrl(listPath)});
    if (!ReplaceBodyTag(text, frameText))
        return Fail(error, CannotWrite("desktop page", path,
                                       QStringLiteral("it has no closing body tag for the frame")));

    // The new page replaces the old one only once it is written whole; what
    // followed a zero byte in the old page goes with it.
    QString reason;
    if (!SaveFileReplacing(QString::fromUtf8(path), text, &reason))
        return Fail(error, CannotWrite("desktop page", path, reason));
    return true;
}

bool CWallpaperWriter::WriteSlideShowPage(const QByteArray& path, QString* error) const
{
    QByteArray text = m_templates.slideShowPage;
    // The library path is escaped as file URLs are (the res scheme decodes
    // it): a folder named with a quote, '#' or '%' must neither cut the
    // script's address short nor end its attribute.
    // Each placeholder must be there: a page without one would run a script
    // that cannot start the slide show. The last page then stays as it was,
    // as it does when the disk is full: the new one replaces it only whole.
    const bool filled = ReplaceFirst(text, "$JAVA_SRC$", UrlEscaped(GetLibraryPath())) &&
                        ReplaceFirst(text, "$COLOR$", ToHtmlColor(m_doc.GetFrameColor())) &&
                        ReplaceFirst(text, "$INITPAGE$", "Init") &&
                        ReplaceFirst(text, "$INTERVAL$", QByteArray::number(GetIntervalNumber())) &&
                        ReplaceFirst(text, "$DAYNUM$", QByteArray::number(m_clock.Now())) &&
                        ReplaceFirst(text, "$TRANSITION$", m_doc.GetTransition() != 0 ? "1" : "0");
    constexpr QByteArrayView kListToken("$PIC_LIST$");
    const qsizetype at = filled ? text.indexOf(kListToken) : -1;
    if (at < 0)
        return Fail(error, CannotWrite("slide-show page", path,
                                       QStringLiteral("its template lacks a placeholder")));
    // The picture list is most of the page: it goes to the file piece by
    // piece between the head and the tail of the page, never into a copy of
    // the page.
    const QByteArrayView head = QByteArrayView(text).first(at);
    const QByteArrayView tail = QByteArrayView(text).sliced(at + kListToken.size());
    const CPictureList list(m_doc, m_templates.photoLine);
    QString reason;
    const bool saved = SaveFileReplacing(
        QString::fromUtf8(path),
        [&](QIODevice& out) {
            const auto write = [&out](QByteArrayView bytes) { return WriteAll(out, bytes); };
            return write(head) && list.Write(write) && write(tail);
        },
        &reason);
    if (!saved)
        return Fail(error, CannotWrite("slide-show page", path, reason));
    return true;
}

qint64 CWallpaperWriter::GetIntervalNumber() const
{
    qint32 schedule = 0, count = 0, unit = 0;
    m_doc.GetSchedule(schedule, count, unit);
    qint64 interval = count;
    if (schedule == SCHED_FIRST_DAILY)
        interval = -1;
    else if (schedule == SCHED_EACH_START)
        interval = 0;
    if (unit == 1)
        interval *= 60;
    return interval;
}

QByteArray CWallpaperWriter::GetLibraryPath() const
{
    const QString configured =
        m_store.ReadMachineString(LoadString(IDS_SCRIPTS_KEY), QStringLiteral("JScript"), {});
    if (!configured.isEmpty())
        return configured.toUtf8();
    return m_store.GetProgramFolder().toUtf8() + kResourceLibraryFile;
}

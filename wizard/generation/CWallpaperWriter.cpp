#include "wizard/generation/CWallpaperWriter.h"

#include "common/DataFileNames.h"
#include "common/FileUrl.h"
#include "common/PathCompare.h"
#include "common/RecordField.h"
#include "common/SaveFile.h"
#include "platform/clock/IClock.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/generation/GenerationLog.h"
#include "wizard/generation/PageFile.h"
#include "wizard/generation/ResourceFormat.h"
#include "wizard/generation/TextHelpers.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {
// Room left around each scaled photo inside its box.
constexpr qint64 kBoxMargin = 30;
// Room reserved per photo line: a line with a 60-byte path takes about 130.
constexpr qsizetype kLineEstimate = 160;
// The picture list goes to the file in pieces of about this size, small
// enough to stay in the processor's cache while they are written.
constexpr qsizetype kPieceBytes = 64 * 1024;
constexpr char kMarker[] = "$Glimmerbox$";
constexpr char kPatternColor[] = "#008000";
// The closing body tags we recognise, in the order they are looked for.
const char* const kBodyTags[] = {"</BODY>", "</body>", "</Body>"};
} // namespace

CWallpaperWriter::CWallpaperWriter(const CPhotoDoc& doc, CSettingsStore& store, const IClock& clock,
                                   const CPageTemplates& templates)
    : m_doc(doc), m_store(store), m_clock(clock), m_templates(templates)
{}

int CWallpaperWriter::Generate(const QByteArray& pageName)
{
    m_strError.clear();
    QByteArray listName(kSlideShowPageFile);
    const CTarget target = PrepareTarget(pageName);
    if (target.nOutcome == 0)
        return Fail("Cannot prepare the desktop page", m_doc.GetBackground() == BK_WALLPAPER
                                                           ? m_doc.GetCurrentWallpaper()
                                                           : m_strPagePath);
    if (target.bWritePage && !WriteDesktopPage(listName))
        return Fail("Cannot write the desktop page", m_strPagePath);
    if (!WriteSlideShowPage(listName))
        return Fail("Cannot write the slide-show page",
                    listName.contains('/') ? listName : m_strFolder + listName);
    return target.nOutcome;
}

int CWallpaperWriter::Fail(const char* step, const QByteArray& path)
{
    m_strError = QStringLiteral("%1 %2").arg(QLatin1String(step), QString::fromUtf8(path));
    qCWarning(lcGeneration).noquote() << m_strError;
    return 0;
}

CWallpaperWriter::CTarget CWallpaperWriter::PrepareTarget(const QByteArray& pageName)
{
    const CSettingsStore::CDataFile page =
        m_store.GetDataFilePath(LoadString(IDS_WEBPAGE_VALUE), QString::fromUtf8(pageName));
    m_strPagePath = page.strPath.toUtf8();
    m_warnings = page.warnings;
    m_strFolder = FolderOf(m_strPagePath);

    const int kind = m_doc.GetBackground();
    if (kind == BK_WALLPAPER) {
        const QByteArray wallpaper = m_doc.GetCurrentWallpaper();
        const int found = InspectWallpaper(wallpaper);
        if (found == OUTCOME_UPDATED) {
            m_strFolder = FolderOf(wallpaper);
            m_strPagePath = wallpaper;
            return {OUTCOME_UPDATED, false};
        }
        if (found == OUTCOME_MERGED) {
            m_strFolder = FolderOf(wallpaper);
            m_strPagePath = m_strFolder + pageName;
            if (!CopyWallpaper(m_strPagePath, wallpaper))
                return {};
            return {OUTCOME_MERGED, true};
        }
        return {};
    }
    // Only the two kinds we have a page for: an unknown number read from a
    // damaged settings file must neither empty the last good page nor pass
    // for one of the outcome codes.
    if (kind != BK_SOLID && kind != BK_PATTERN)
        return {};
    // The old page stays until the new one is written whole; here it is only
    // made sure that there is a page file to replace.
    QFile file(QString::fromUtf8(m_strPagePath));
    if (!QFileInfo(file).isFile() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    return {OUTCOME_UPDATED, true};
}

int CWallpaperWriter::InspectWallpaper(const QByteArray& path) const
{
    QByteArray text;
    if (!ReadPageFile(path, text))
        return 0;
    const bool hasBodyTag = std::any_of(std::begin(kBodyTags), std::end(kBodyTags),
                                        [&text](const char* tag) { return text.contains(tag); });
    if (!hasBodyTag)
        return 0;
    return text.contains(kMarker) ? OUTCOME_UPDATED : OUTCOME_MERGED;
}

bool CWallpaperWriter::CopyWallpaper(const QByteArray& target, const QByteArray& source) const
{
    // Two names of one file (a link, or a wallpaper named by a relative path):
    // copying would empty the source before it is read. Names that differ
    // only in case are two files here, and the wallpaper must be copied.
    if (SameFileOnDisk(target, source))
        return true;
    QFile in(QString::fromUtf8(source));
    if (!QFileInfo(in).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    return SaveFileReplacing(QString::fromUtf8(target), [&in](QIODevice& out) {
        for (;;) {
            const QByteArray chunk = in.read(64 * 1024);
            if (chunk.isEmpty())
                return in.error() == QFileDevice::NoError;
            if (out.write(chunk) != chunk.size())
                return false;
        }
    });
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
    switch (m_doc.GetBackground()) {
    case BK_SOLID:
        return "BGCOLOR='" + ToHtmlColor(m_doc.GetSolidColor()) + "'";
    case BK_PATTERN:
        return "BACKGROUND='" + ToFileUrl(m_doc.GetPattern()) + "' BGCOLOR='" + kPatternColor + "'";
    default:
        return QByteArray();
    }
}

bool CWallpaperWriter::WriteDesktopPage(QByteArray& name)
{
    CPathParts parts = SplitPath(name);
    name = m_strFolder + parts.base + parts.ext;

    // The page exists by now (PrepareTarget made or chose it); writing must
    // not create one under another name.
    if (!QFileInfo(QString::fromUtf8(m_strPagePath)).isFile())
        return false;

    QByteArray text;
    const int kind = m_doc.GetBackground();
    if (kind == BK_SOLID || kind == BK_PATTERN) {
        text = m_templates.desktopPage;
        if (!ReplaceFirst(text, "$BODY_OPT$", BuildBodyOptions()))
            return false;
    } else if (kind == BK_WALLPAPER) {
        if (!ReadPageFile(m_strPagePath, text))
            return false;
        if (!PickListName(text, name))
            return false;
        parts = SplitPath(name);
    }

    const CRect frame = m_doc.GetFrameRect();
    const QByteArray frameText = FormatResource(
        m_templates.frameText, {parts.base, frame.top, frame.left, qint64(frame.bottom) - frame.top,
                                qint64(frame.right) - frame.left, ToFileUrl(name)});
    bool inserted = false;
    for (const char* tag : kBodyTags) {
        if (ReplaceFirst(text, tag, frameText)) {
            inserted = true;
            break;
        }
    }
    if (!inserted)
        return false;

    // The new page replaces the old one only once it is written whole; what
    // followed a zero byte in the old page goes with it.
    return SaveFileReplacing(QString::fromUtf8(m_strPagePath), text);
}

bool CWallpaperWriter::WriteSlideShowPage(const QByteArray& name)
{
    const QByteArray path = name.contains('/') ? name : m_strFolder + name;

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
    if (!filled)
        return false;
    constexpr QByteArrayView kListToken("$PIC_LIST$");
    const qsizetype at = text.indexOf(kListToken);
    if (at < 0)
        return false;
    // The picture list is most of the page: it goes to the file piece by
    // piece between the head and the tail of the page, never into a copy of
    // the page.
    const QByteArrayView head = QByteArrayView(text).first(at);
    const QByteArrayView tail = QByteArrayView(text).sliced(at + kListToken.size());
    return SaveFileReplacing(QString::fromUtf8(path), [&](QIODevice& out) {
        const auto write = [&out](QByteArrayView bytes) {
            return out.write(bytes.data(), bytes.size()) == bytes.size();
        };
        return write(head) && WritePictureList(write) && write(tail);
    });
}

QByteArray CWallpaperWriter::BuildPictureList() const
{
    QByteArray list;
    list.reserve(qsizetype(m_doc.m_photos.GetCount()) * kLineEstimate);
    WritePictureList([&list](QByteArrayView piece) {
        list.append(piece);
        return true;
    });
    return list;
}

bool CWallpaperWriter::WritePictureList(const std::function<bool(QByteArrayView)>& write) const
{
    const CRect frame = m_doc.GetFrameRect();
    const qint64 frameWidth = qint64(frame.right) - frame.left;
    const qint64 frameHeight = qint64(frame.bottom) - frame.top;
    // A frame under 30 pixels would give a negative scale and a mirrored
    // photo; the smallest photo is then one pixel in its box. A frame of
    // exactly 30 has no room for the photo, and its box is the frame.
    const auto available = [](qint64 size) {
        return size < kBoxMargin ? 1.0 : double(size - kBoxMargin);
    };
    const double availableWidth = available(frameWidth);
    const double availableHeight = available(frameHeight);
    const qint32 corner = m_doc.GetPinCorner();

    // The document is read only here, so the list is walked by index instead
    // of with its cursor; the path is joined as the list's GetCurrent joins it.
    const CPhotoList& photos = m_doc.m_photos;
    const int count = photos.GetCount();
    const CFormatText photoLine(m_templates.photoLine);
    // Room for the longest URL of folder + '/' + name, every byte escaped.
    char url[sizeof kFileUrlScheme + 3 * (sizeof PHOTOENTRY::szFolder + sizeof PHOTOENTRY::szName)];
    // Room for the longest line: the longest URL and every number at its widest.
    const qsizetype lineRoom = photoLine.MaxSize({0, QByteArrayView(url, sizeof url), 0, 0, 0, 0});
    // The lines are written through a pointer into one piece of the page,
    // handed over whenever it is full: the text is written out while it is
    // still in the cache, instead of through a buffer of the whole page that
    // the processor must first fetch and then write back.
    QByteArray piece(kPieceBytes + lineRoom, Qt::Uninitialized);
    char* const begin = piece.data();
    char* out = begin;
    // The URL's folder part, kept while the photos come from one folder, as
    // they mostly do: only the name is escaped for each of them. The folder
    // field is compared with the last one up to and with its terminator, so
    // a photo of the same folder is known without searching its field.
    const char* lastFolder = nullptr;
    qsizetype lastFolderBytes = 0;
    char* nameStart = url;
    constexpr int kPrefetchAhead = 8;
    for (int index = 0; index < count; ++index) {
        const PHOTOENTRY& entry = photos.GetAt(index);
        // The records are larger than the texts read from them, too sparse
        // for the processor to fetch ahead by itself: most of the time went
        // into waiting for each record's first bytes. A name or folder often
        // crosses into a second cache line (the records are not aligned to
        // them), and waiting for that one cost as much again: the folder is
        // fetched up to where the last one ended, the name up to 32 bytes.
        if (index + kPrefetchAhead < count) {
            const PHOTOENTRY& ahead = photos.GetAt(index + kPrefetchAhead);
            __builtin_prefetch(ahead.szName);
            __builtin_prefetch(ahead.szName + 31);
            __builtin_prefetch(ahead.szFolder);
            __builtin_prefetch(ahead.szFolder + lastFolderBytes);
            __builtin_prefetch(&ahead.nHeight);
        }
        if (lastFolder == nullptr ||
            std::memcmp(entry.szFolder, lastFolder, lastFolderBytes) != 0) {
            const QByteArrayView folder = FieldView(entry.szFolder);
            nameStart = WriteFileUrl(url, folder);
            if (!folder.isEmpty() && !folder.endsWith('/'))
                *nameStart++ = '/';
            lastFolder = entry.szFolder;
            lastFolderBytes = std::min(folder.size() + 1, qsizetype(sizeof entry.szFolder));
        }
        char* const end = WriteUrlEscapedField(nameStart, entry.szName, sizeof entry.szName);
        const QByteArrayView urlView(url, end - url);
        const qint64 height = entry.nHeight;
        const qint64 width = entry.nWidth;

        qint64 boxWidth = frameWidth;
        qint64 boxHeight = frameHeight;
        qint64 left = frame.left;
        qint64 top = frame.top;
        // A photo whose size the preview could not measure has no scale: it
        // gets the whole frame rather than being left out of the show.
        if (height > 0 && width > 0) {
            const double scale =
                std::min(availableHeight / double(height), availableWidth / double(width));
            boxWidth = qint64(double(width) * scale) + kBoxMargin;
            boxHeight = qint64(double(height) * scale) + kBoxMargin;
            switch (corner) {
            case ID_PIN_TOP_RIGHT:
                left += frameWidth - boxWidth;
                break;
            case ID_PIN_BOTTOM_RIGHT:
                left += frameWidth - boxWidth;
                top += frameHeight - boxHeight;
                break;
            case ID_PIN_BOTTOM_LEFT:
                top += frameHeight - boxHeight;
                break;
            case ID_PIN_CENTER:
                left += (frameWidth - boxWidth) / 2;
                top += (frameHeight - boxHeight) / 2;
                break;
            default:
                break;
            }
        }
        out = photoLine.Write(out, {index, urlView, top, left, boxHeight, boxWidth});
        if (out - begin >= kPieceBytes) {
            if (!write(QByteArrayView(begin, out - begin)))
                return false;
            out = begin;
        }
    }
    return out == begin || write(QByteArrayView(begin, out - begin));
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

#include "wizard/document/CPhotoDoc.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "common/SaveFile.h"
#include "wizard/document/CArchive.h"
#include "wizard/document/DocumentLog.h"

#include <QFile>

CPhotoDoc::CPhotoDoc(const QString& strPath) : m_strPath(strPath)
{
    SetDefaults();
}

void CPhotoDoc::SetDefaults()
{
    m_rcFrame = CRect{0, 0, 200, 200};
    m_nPinCorner = ID_PIN_TOP_LEFT;
    m_nSchedule = SCHED_INTERVAL;
    m_nInterval = 2;
    m_nIntervalUnit = 1;
    m_nBackground = BK_SOLID;
    m_nReserved = 0;
    m_bTransition = 1;
    m_strWallpaper.clear();
    m_bDesktopDrawsWallpaper = false;
    m_strPattern.clear();
    m_crSolid = 0x008000;
    m_crFrame = 0x000000;
    m_crCustomEntry = 0x504080;
    for (COLORREF& color : m_crCustom)
        color = 0;
}

void CPhotoDoc::GetSchedule(qint32& choice, qint32& count, qint32& unit) const
{
    choice = m_nSchedule;
    count = m_nInterval;
    unit = m_nIntervalUnit;
}

void CPhotoDoc::SetSchedule(qint32 choice, qint32 count, qint32 unit)
{
    m_nSchedule = choice;
    m_nInterval = count;
    m_nIntervalUnit = unit;
}

namespace {
// Leaves the failed step in the journal before it reports it.
bool Fail(const char* step, const QString& path, const QString& reason, QString* error)
{
    qCWarning(lcDocument).noquote() << step << path + QLatin1Char(':') << reason;
    return ::Fail(error, reason);
}
} // namespace

bool CPhotoDoc::Load(QString* error)
{
    QString reason;
    bool firstRun = false;
    // The archive reads no more than the counts it finds allow (see
    // CPhotoList::kMaxPhotos), and only from a regular file.
    QFile file(m_strPath);
    if (!OpenRegularFile(file)) {
        reason = QStringLiteral("not a regular file that can be read");
    } else if (file.size() == 0) {
        // Resolving the path made the file empty when there was none: the
        // first run, which takes the factory settings with nothing to report.
        firstRun = true;
        reason = QStringLiteral("the file is empty");
    } else {
        CArchive archive(file, CArchive::Load);
        if (!Serialize(archive) || !archive.IsOk())
            reason = QStringLiteral("the file is damaged or cut short");
    }
    m_strWallpaper.clear();
    m_bDesktopDrawsWallpaper = false;
    if (reason.isEmpty())
        return true;
    SetDefaults();
    m_photos = CPhotoList();
    if (!firstRun)
        return Fail("Cannot read the settings", m_strPath, reason, error);
    return ::Fail(error, reason);
}

bool CPhotoDoc::Save(QString* error)
{
    // The new file replaces the old one only once it is complete, so a full
    // disk or a crash mid-way leaves the last good settings in place.
    QString reason;
    const bool saved = SaveFileReplacing(
        m_strPath,
        [this](QIODevice& file) {
            CArchive archive(file, CArchive::Store);
            return Serialize(archive) && archive.Flush();
        },
        &reason);
    return saved || Fail("Cannot save the settings", m_strPath, reason, error);
}

bool CPhotoDoc::Serialize(CArchive& archive)
{
    if (!archive.IsLoading()) {
        archive.WriteInt32(m_rcFrame.left);
        archive.WriteInt32(m_rcFrame.top);
        archive.WriteInt32(m_rcFrame.right);
        archive.WriteInt32(m_rcFrame.bottom);
        archive.WriteInt32(m_nPinCorner);
        archive.WriteInt32(m_nSchedule);
        archive.WriteInt32(m_nInterval);
        archive.WriteInt32(m_nIntervalUnit);
        archive.WriteInt32(m_bTransition);
        archive.WriteUInt32(m_crFrame);
        archive.WriteUInt32(m_crCustomEntry);
        archive.WriteInt32(m_nBackground);
        archive.WriteUInt32(m_crSolid);
        archive.WriteString(m_strPattern);
        archive.WriteInt32(m_nReserved);
        archive.WriteInt32(kMagic);
        for (COLORREF color : m_crCustom)
            archive.WriteUInt32(color);
        return m_photos.Serialize(archive) && archive.IsOk();
    }

    // Each field is stored as soon as it is read; a failure part-way leaves
    // the caller to restore the factory settings.
    m_strWallpaper.clear();
    m_bDesktopDrawsWallpaper = false;
    qint32 magic = 0;
    const bool bFields = archive.ReadInt32(m_rcFrame.left) && archive.ReadInt32(m_rcFrame.top) &&
                         archive.ReadInt32(m_rcFrame.right) &&
                         archive.ReadInt32(m_rcFrame.bottom) && archive.ReadInt32(m_nPinCorner) &&
                         archive.ReadInt32(m_nSchedule) && archive.ReadInt32(m_nInterval) &&
                         archive.ReadInt32(m_nIntervalUnit) && archive.ReadInt32(m_bTransition) &&
                         archive.ReadUInt32(m_crFrame) && archive.ReadUInt32(m_crCustomEntry) &&
                         archive.ReadInt32(m_nBackground) && archive.ReadUInt32(m_crSolid) &&
                         archive.ReadString(m_strPattern) && archive.ReadInt32(m_nReserved) &&
                         archive.ReadInt32(magic);
    if (!bFields)
        return false;
    for (COLORREF& color : m_crCustom) {
        if (!archive.ReadUInt32(color))
            return false;
    }
    if (magic != kMagic) {
        archive.SetFailed();
        return false;
    }
    return m_photos.Serialize(archive);
}

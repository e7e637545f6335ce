/*
 * Each watcher event restarts a 50 ms single-shot timer, so a burst of events ends in one Settle.
 * Settle re-adds the file watch and emits Changed only when the file's signature differs from the
 * last one kept. The signature is built from the modification time, the size and the
 * metadata-change time.
 */
#include "deskhost/CStateFileWatcher.h"

#include <QDir>
#include <QFileInfo>

CStateFileWatcher::CStateFileWatcher(const QString& path, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath())
{
    // The folder is watched too, for the renames; it must exist for that.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    // Armed before the first signature, so the file's own writes are watched from the start; that
    // signature is the baseline, and an unchanged file never emits.
    Arm();
    m_signature = Signature();
    m_settle.setSingleShot(true);
    m_settle.setInterval(50);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CStateFileWatcher::OnEvent);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CStateFileWatcher::OnEvent);
    connect(&m_settle, &QTimer::timeout, this, &CStateFileWatcher::Settle);
}

void CStateFileWatcher::OnEvent()
{
    // Restarting rather than queueing: events closer together than 50 ms end in one Settle.
    m_settle.start();
}

void CStateFileWatcher::Settle()
{
    // A rename over the file drops it from the watcher, and re-adding it here catches the next
    // write; Arm skips a path already watched.
    Arm();
    // Other files of the folder change too; only our file's own change counts.
    const QString signature = Signature();
    if (signature == m_signature)
        return;
    m_signature = signature;
    emit Changed();
}

void CStateFileWatcher::Arm()
{
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
}

QString CStateFileWatcher::Signature() const
{
    const QFileInfo info(m_path);
    // A missing file gives an empty signature, so a deletion emits once and the file made again
    // emits again.
    if (!info.exists())
        return QString();
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/') +
           QString::number(info.size()) + QLatin1Char('/') +
           QString::number(info.metadataChangeTime().toMSecsSinceEpoch());
}

#pragma once

#include "wizard/folders/CFolderList.h"
#include "wizard/folders/FolderScan.h"

#include <QByteArray>
#include <QObject>
#include <QSet>

#include <functional>
#include <utility>

class CFolderReadAhead;
class IFileSystemRoots;

// Walks folders for those that directly hold at least one picture matching a
// mask and the size limits, and collects them in an unsaved list (path, empty
// name, item 0). The walk is depth first and records a folder before any of
// its subfolders. It never enters a hidden folder, a linked folder (so links
// cannot make it loop) or another mounted file system, and never descends to
// a path too long for a folder record, since nothing there could be kept
// (which also bounds how deep it goes and how many folders it holds open),
// nor a folder the roots object leaves out (the operating system's own).
//
// It runs on the caller's thread: before entering each subfolder it calls the pump,
// which lets the caller process its events and report a cancel; the walk
// then returns level by level and keeps what it found. Only the reading of
// folders runs ahead of it, on worker threads (CFolderReadAhead), and stops
// with it.
class CFolderSearch : public QObject
{
    Q_OBJECT

public:
    // Processes waiting events; returns true when the user cancelled.
    using Pump = std::function<bool()>;

    explicit CFolderSearch(const IFileSystemRoots& roots, QObject* parent = nullptr);

    void SetMask(const QByteArray& mask) { m_mask = mask; }
    // Byte counts for the picture files, 0 = no limit.
    void SetSizeLimits(quint32 minimum, quint32 maximum);
    void SetPump(Pump pump) { m_pump = std::move(pump); }

    // Searches every fixed root in turn. A cancel stops the walk below each
    // remaining root, but its own files are still examined.
    void SearchAllDrives();
    // Examines one folder, records it if it holds pictures, then its subfolders.
    void SearchFolder(const QByteArray& path);

    CFolderList& GetResultList() { return m_results; }
    const CFolderList& GetResultList() const { return m_results; }
    // Folders recorded so far.
    int GetFound() const { return m_nFound; }

signals:
    // After each folder has been examined.
    void FolderExamined(const QByteArray& path, int found);

private:
    void Walk(const QByteArray& path, const FolderScan& scan, quint64 device,
              CFolderReadAhead& readAhead);

    const IFileSystemRoots& m_roots;
    QByteArray m_mask;
    quint32 m_nMinSize = 0;
    quint32 m_nMaxSize = 0;
    Pump m_pump;
    CFolderList m_results;
    int m_nFound = 0;
    QSet<QPair<quint64, quint64>> m_visited; // device and inode of each folder walked
};

#pragma once

#include "wizard/folders/FolderScan.h"

#include <QByteArray>
#include <QHash>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Reads folders ahead of the folder search's walk on worker threads, so that
// on a cold disk several folders are read at once while the walk itself
// stays one folder at a time, depth first, on the caller's thread.
//
// Whoever reads a folder (a worker, or the walk when it gets there first)
// queues its subfolders, and the workers always take the queued folder that
// comes first in the walk's order: they read what the walk needs next, a
// little ahead of it. At most kMaxHeld folders are being read or wait to be
// taken, and at most kMaxQueued wait to be read, so a huge tree costs no
// more memory than a small one. Destroying the object (the walk ended or
// was cancelled) drops the queue and waits only for the folders being read.
class CFolderReadAhead
{
public:
    static constexpr int kThreads = 4;
    static constexpr int kMaxHeld = 128;
    static constexpr int kMaxQueued = 4096;

    // `enter` says whether the walk would enter a subfolder of `folder` that
    // `scan` lists (same file system, not left out); only those are read ahead.
    using EnterRule = std::function<bool(const QByteArray& folder, const FolderScan::Subfolder&)>;

    CFolderReadAhead(FolderScanRules rules, EnterRule enter);
    ~CFolderReadAhead();
    CFolderReadAhead(const CFolderReadAhead&) = delete;
    CFolderReadAhead& operator=(const CFolderReadAhead&) = delete;

    // The root of a walk, read now.
    FolderScan ScanRoot(const QByteArray& path);
    // The subfolder `path`, number `index` of `parent`'s subfolders: read
    // ahead, or read now.
    FolderScan Take(const QByteArray& path, const FolderScan& parent, int index);
    // The walk will not enter `path`: whatever was read of it goes.
    void Drop(const QByteArray& path);

private:
    struct Task
    {
        QByteArray path;
        QByteArray name;
        std::shared_ptr<const CFileFinder> parent;
    };
    enum class State
    {
        Queued,
        Reading,
        Ready,
        Dropped
    };
    struct Slot
    {
        State state = State::Queued;
        FolderScan scan;
        bool bSubfoldersQueued = false;
    };

    void Work();
    // Reads a folder and gives it its place in the walk.
    FolderScan Scan(const QByteArray& path, const std::shared_ptr<const CFileFinder>& parent,
                    const QByteArray& name, QByteArray order) const;
    // Queues the subfolders of `scan` that the walk would enter; the caller
    // holds the lock. False when there was no room for them.
    bool QueueSubfolders(const QByteArray& path, const FolderScan& scan);
    // Wake-ups, with the lock held: new folders to read, or room to hold them.
    void WakeWorkers();
    void RoomFreed();

    FolderScanRules m_rules;
    EnterRule m_enter;
    std::mutex m_mutex;
    std::condition_variable m_wakeWorkers;
    std::condition_variable m_scanDone;
    std::map<QByteArray, Task> m_queue; // by FolderScan::order
    QHash<QByteArray, Slot> m_slots;
    int m_nHeld = 0; // slots Reading or Ready
    int m_nIdle = 0; // workers waiting
    bool m_bWalkWaits = false;
    bool m_bStop = false;
    std::vector<std::thread> m_threads;
};

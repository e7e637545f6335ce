/*
 * Reads folders on worker threads ahead of a single walking thread. Each path read ahead has a
 * slot that moves from Queued to Reading to Ready, or to Dropped when the walk gives it up. One
 * mutex guards the queue, the slots and the counters. Workers sleep on m_wakeWorkers, and the walk
 * sleeps on m_scanDone while a folder it needs is being read. A single m_bWalkWaits flag means
 * only one thread may call Take and Drop.
 */
#include "wizard/folders/CFolderReadAhead.h"

#include "wizard/folders/CFileFinder.h"

#include <QtEndian>

namespace {
// Appends the index as four big-endian bytes to the parent's key, so byte order of the keys is the
// walk's depth-first order. Child 2 of the root gets 00000002, and its child 0 gets 00000002
// 00000000; that sorts before sibling 3, 00000003. Big-endian also puts index 256 after index 255.
QByteArray ChildOrder(const QByteArray& parent, int index)
{
    QByteArray order = parent;
    order.resize(parent.size() + 4);
    qToBigEndian(quint32(index), order.data() + parent.size());
    return order;
}
} // namespace

CFolderReadAhead::CFolderReadAhead(FolderScanRules rules, EnterRule enter)
    : m_rules(std::move(rules)), m_enter(std::move(enter))
{
    // The threads capture `this` and wait until something is queued.
    for (int i = 0; i < kThreads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

CFolderReadAhead::~CFolderReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Clearing the queue stops new reads. Join waits only for reads already running, and their
        // results are discarded once m_bStop is seen.
        m_bStop = true;
        m_queue.clear();
    }
    m_wakeWorkers.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

FolderScan CFolderReadAhead::Scan(const QByteArray& path,
                                  const std::shared_ptr<const CFileFinder>& parent,
                                  const QByteArray& name, QByteArray order) const
{
    FolderScan scan = ScanFolder(m_rules, path, parent, name);
    scan.order = std::move(order);
    return scan;
}

FolderScan CFolderReadAhead::ScanRoot(const QByteArray& path)
{
    FolderScan scan = Scan(path, nullptr, QByteArray(), QByteArray());
    std::lock_guard<std::mutex> lock(m_mutex);
    // The root gets no slot; only its subfolders are queued, under the lock QueueSubfolders needs.
    if (QueueSubfolders(path, scan))
        WakeWorkers();
    return scan;
}

bool CFolderReadAhead::QueueSubfolders(const QByteArray& path, const FolderScan& scan)
{
    std::vector<std::pair<QByteArray, Task>> tasks;
    for (int i = 0; i < scan.subfolders.size(); ++i) {
        const FolderScan::Subfolder& sub = scan.subfolders.at(i);
        if (!m_enter(path, sub))
            continue;
        QByteArray subPath = CFileFinder::JoinPath(path, sub.name);
        // Any path that already has a slot, in whatever state, is not queued a second time.
        if (!m_slots.contains(subPath))
            tasks.push_back(
                {ChildOrder(scan.order, i), {std::move(subPath), sub.name, scan.finder}});
    }
    // Nothing to queue counts as success, so Take will not try again later.
    if (tasks.empty())
        return true;
    // All or nothing: either every subfolder is queued or none is, so a false result leaves the
    // whole set to whoever takes this folder.
    if (m_bStop || m_queue.size() + tasks.size() > size_t(kMaxQueued))
        return false;
    for (auto& [order, task] : tasks) {
        m_slots.insert(task.path, Slot());
        m_queue.emplace(std::move(order), std::move(task));
    }
    return true;
}

FolderScan CFolderReadAhead::Take(const QByteArray& path, const FolderScan& parent, int index)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto slot = m_slots.find(path);
        if (slot != m_slots.end() && slot->state == State::Reading) {
            m_bWalkWaits = true;
            // The slot is looked up again on each wake-up, because the hash may rehash while the
            // lock is released.
            m_scanDone.wait(lock, [&] {
                slot = m_slots.find(path);
                return slot == m_slots.end() || slot->state != State::Reading;
            });
            m_bWalkWaits = false;
        }
        if (slot != m_slots.end() && slot->state == State::Ready) {
            FolderScan scan = std::move(slot->scan);
            const bool queued = slot->bSubfoldersQueued;
            m_slots.erase(slot);
            --m_nHeld;
            // A worker that found no room for the subfolders left them to us.
            if (!queued && QueueSubfolders(path, scan))
                WakeWorkers();
            else
                RoomFreed();
            return scan;
        }
        // Not read yet: a worker that comes to it later passes it by.
        if (slot != m_slots.end())
            slot->state = State::Dropped;
    }
    // Read on the walk's own thread, outside the lock.
    FolderScan scan = Scan(path, parent.finder, parent.subfolders.at(index).name,
                           ChildOrder(parent.order, index));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (QueueSubfolders(path, scan))
        WakeWorkers();
    return scan;
}

void CFolderReadAhead::Drop(const QByteArray& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A Ready slot is freed now. A Queued or Reading slot is only marked Dropped, and the worker
    // that comes to it erases it.
    auto slot = m_slots.find(path);
    if (slot == m_slots.end())
        return;
    if (slot->state == State::Ready) {
        m_slots.erase(slot);
        --m_nHeld;
        RoomFreed();
    } else {
        slot->state = State::Dropped;
    }
}

void CFolderReadAhead::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // m_nIdle counts the waiting workers, so WakeWorkers can skip the notify when none waits.
        ++m_nIdle;
        m_wakeWorkers.wait(lock,
                           [this] { return m_bStop || (!m_queue.empty() && m_nHeld < kMaxHeld); });
        --m_nIdle;
        if (m_bStop)
            return;
        // The folder the walk comes to first.
        QByteArray order = m_queue.begin()->first;
        Task task = std::move(m_queue.begin()->second);
        m_queue.erase(m_queue.begin());
        auto slot = m_slots.find(task.path);
        // A slot that is no longer Queued was dropped; it is erased here and its task discarded.
        if (slot == m_slots.end() || slot->state != State::Queued) {
            if (slot != m_slots.end())
                m_slots.erase(slot);
            continue;
        }
        slot->state = State::Reading;
        // A folder being read already counts against kMaxHeld.
        ++m_nHeld;
        lock.unlock();
        FolderScan scan = Scan(task.path, task.parent, task.name, std::move(order));
        // The worker releases its hold on the parent's finder before taking the lock again.
        task.parent.reset();
        lock.lock();
        slot = m_slots.find(task.path);
        // A scan finished after stop, or for a folder dropped while it was read, is thrown away. A
        // waiting walk is woken, since its wait ends once the slot is gone.
        if (m_bStop || slot == m_slots.end() || slot->state == State::Dropped) {
            if (slot != m_slots.end())
                m_slots.erase(slot);
            --m_nHeld;
            if (m_bWalkWaits)
                m_scanDone.notify_all();
            continue;
        }
        // Without room, the walk queues them when it takes this folder.
        const bool queued = QueueSubfolders(task.path, scan);
        // Queuing may have moved the slots: found again.
        Slot& ready = m_slots[task.path];
        ready.state = State::Ready;
        ready.bSubfoldersQueued = queued;
        ready.scan = std::move(scan);
        if (m_bWalkWaits)
            m_scanDone.notify_all();
        if (queued)
            WakeWorkers();
    }
}

void CFolderReadAhead::WakeWorkers()
{
    if (m_nIdle > 0)
        m_wakeWorkers.notify_all();
}

void CFolderReadAhead::RoomFreed()
{
    // Workers stopped by a full hold wait until half of it is free, and then
    // read a run of folders, rather than waking for every folder taken.
    if (m_nIdle > 0 && m_nHeld <= kMaxHeld / 2)
        m_wakeWorkers.notify_all();
}

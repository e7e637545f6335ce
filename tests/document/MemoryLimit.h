#pragma once

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

// Caps the address space at what the process holds now plus `headroom`
// while it lives, so that an attempt to allocate a size claimed by damaged
// data fails the test instead of passing unnoticed on a roomy machine.
class MemoryLimit
{
public:
    explicit MemoryLimit(qint64 headroom)
    {
        getrlimit(RLIMIT_AS, &m_old);
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return;
        const qint64 pages = statm.readLine().split(' ').value(0).toLongLong();
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + headroom);
        if (m_old.rlim_max != RLIM_INFINITY && limit.rlim_cur > m_old.rlim_max)
            limit.rlim_cur = m_old.rlim_max;
        m_bActive = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~MemoryLimit()
    {
        if (m_bActive)
            setrlimit(RLIMIT_AS, &m_old);
    }
    bool IsActive() const { return m_bActive; }

private:
    rlimit m_old{};
    bool m_bActive = false;
};

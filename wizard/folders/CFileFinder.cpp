#include "wizard/folders/CFileFinder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFileFinder::CFileFinder(const QByteArray& folder)
    : m_folder(folder), m_nParentFd(AT_FDCWD), m_openName(folder)
{}

CFileFinder::CFileFinder(const QByteArray& folder, const CFileFinder& parent,
                         const QByteArray& name)
    : m_folder(folder), m_nParentFd(parent.m_pDir ? dirfd(parent.m_pDir) : -1), m_openName(name)
{}

CFileFinder::~CFileFinder()
{
    if (m_pDir)
        closedir(m_pDir);
}

QByteArray CFileFinder::JoinPath(const QByteArray& folder, const QByteArray& name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

void CFileFinder::SetSizeLimits(quint32 minimum, quint32 maximum)
{
    m_nMinSize = minimum;
    m_nMaxSize = maximum;
}

QVector<QByteArray> CFileFinder::SplitMask(const QByteArray& mask)
{
    QVector<QByteArray> patterns;
    QByteArray remaining = mask;
    for (;;) {
        int separator = -1;
        for (int i = 0; i < remaining.size(); ++i) {
            if (remaining[i] == ';' || remaining[i] == ' ') {
                separator = i;
                break;
            }
        }
        QByteArray pattern;
        if (separator > 0) {
            pattern = remaining.left(separator);
            remaining = remaining.mid(separator + 1);
        } else {
            pattern = remaining;
            remaining.clear();
        }
        if (pattern.isEmpty())
            break;
        patterns.append(pattern);
    }
    return patterns;
}

bool CFileFinder::SetMask(const QByteArray& mask, bool wantFolders, Listing listing)
{
    m_patterns = SplitMask(mask);
    m_wildcards.clear();
    for (const QByteArray& pattern : m_patterns)
        m_wildcards.append(CWildcard(pattern));
    m_bWantFolders = wantFolders;
    m_nPattern = 0;
    m_nEntry = 0;
    if (m_patterns.isEmpty())
        return false;
    if (listing == Listing::Fresh || !m_bListed)
        ReadFolder();
    return true;
}

void CFileFinder::ReadFolder()
{
    m_entries.clear();
    m_bListed = true;
    if (m_pDir) {
        rewinddir(m_pDir);
    } else {
        // A subfolder is opened where its parent is, not by its whole path
        // again, and a link swapped in for it since it was listed is not followed.
        const int noFollow = m_nParentFd == AT_FDCWD ? 0 : O_NOFOLLOW;
        if (m_nParentFd == -1)
            return;
        const int fd = openat(m_nParentFd, m_openName.constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
        if (fd < 0)
            return;
        m_pDir = fdopendir(fd);
        if (!m_pDir) {
            close(fd);
            return;
        }
    }
    while (const dirent* found = readdir(m_pDir)) {
        // Hidden entries, "." and ".." among them, are never reported.
        if (found->d_name[0] == '.')
            continue;
        Entry entry;
        entry.name = QByteArray(found->d_name);
        entry.lowered = CWildcard::LowerAscii(entry.name);
        entry.type = found->d_type;
        m_entries.append(std::move(entry));
    }
}

bool CFileFinder::StatEntry(const QByteArray& name, struct stat& info) const
{
    if (!m_pDir)
        return false;
    return fstatat(dirfd(m_pDir), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool CFileFinder::Resolve(Entry& entry) const
{
    if (entry.statted)
        return entry.usable;
    entry.statted = true;
    struct stat info;
    // Links followed: a link counts as what it points to.
    if (!m_pDir || fstatat(dirfd(m_pDir), entry.name.constData(), &info, 0) != 0)
        return false;
    entry.usable = S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
    entry.isDir = S_ISDIR(info.st_mode);
    entry.size = qint64(info.st_size);
    return entry.usable;
}

bool CFileFinder::Accept(Entry& entry) const
{
    const bool sizeMatters = !m_bWantFolders && (m_nMinSize != 0 || m_nMaxSize != 0);
    // The directory's own type spares a stat for most entries; links and
    // file systems that do not report types need one.
    switch (entry.type) {
    case DT_DIR:
        if (!m_bWantFolders)
            return false;
        break;
    case DT_REG:
        if (m_bWantFolders)
            return false;
        if (sizeMatters && !Resolve(entry))
            return false;
        break;
    case DT_LNK:
    case DT_UNKNOWN:
        if (!Resolve(entry) || entry.isDir != m_bWantFolders)
            return false;
        break;
    default: // devices, sockets, FIFOs: system entries
        return false;
    }
    if (!sizeMatters)
        return true;
    // Only sizes below 4 GiB are compared, as the limits are 32-bit counts.
    if (entry.size > qint64(0xFFFFFFFFu))
        return true;
    const auto size = quint32(entry.size);
    if (m_nMaxSize != 0 && size > m_nMaxSize)
        return false;
    if (m_nMinSize != 0 && size < m_nMinSize)
        return false;
    return true;
}

bool CFileFinder::Next(QByteArray& name)
{
    while (m_nPattern < m_patterns.size()) {
        const QByteArray& pattern = m_patterns.at(m_nPattern);
        // A pattern left with a blank in front ("*.jpg; *.gif") matches nothing.
        if (!pattern.startsWith(' ')) {
            while (m_nEntry < m_entries.size()) {
                Entry& entry = m_entries[m_nEntry++];
                if (m_wildcards.at(m_nPattern).Matches(entry.name, entry.lowered) &&
                    Accept(entry)) {
                    name = entry.name;
                    return true;
                }
            }
        }
        ++m_nPattern;
        m_nEntry = 0;
    }
    return false;
}

int CFileFinder::Count(const QByteArray& mask, bool wantFolders)
{
    if (!SetMask(mask, wantFolders))
        return 0;
    int count = 0;
    QByteArray name;
    while (Next(name))
        ++count;
    return count;
}

#include "wizard/folders/CFileFinder.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends what names are ordered by to `key`: the name case folded, as
// UTF-8, with each run of digits written as '0', the count of its digits
// without the leading zeros (two bytes, high first) and those digits. Keys
// compared byte by byte then give code point order, except that two numbers
// meet by value however long they are; a digit meets any other character as
// it would itself, since no other character lies between '0' and '9'.
// An ASCII name starts from the lowered copy the wildcards use already; only
// other names pay for decoding. Bytes that are not UTF-8 fold to U+FFFD.
void AppendNameKey(std::string& key, const QByteArray& name, const QByteArray& lowered)
{
    QByteArray folded;
    if (lowered.isEmpty() && !name.isEmpty())
        folded = QString::fromUtf8(name).toCaseFolded().toUtf8();
    const QByteArray& text = lowered.isEmpty() ? folded : lowered;
    const char* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (!IsDigit(p[i])) {
            key.push_back(p[i++]);
            continue;
        }
        while (i < n && p[i] == '0')
            ++i;
        qsizetype end = i;
        while (end < n && IsDigit(p[end]))
            ++end;
        const auto digits = quint16(std::min<qsizetype>(end - i, 0xFFFF));
        key.push_back('0');
        key.push_back(char(digits >> 8));
        key.push_back(char(digits & 0xFF));
        key.append(p + i, size_t(digits));
        i = end;
    }
}

// Keys as big-endian 64-bit words, the last one filled up with zero bytes,
// so that the sort compares eight bytes at a time. The filling cannot change
// an order: where a key goes on past the end of a shorter one, its next byte
// is a character of a name or a '0', never a zero byte.
class CNameKeys
{
public:
    // Adds the key of a name; returns where its words start.
    size_t Add(const QByteArray& name, const QByteArray& lowered)
    {
        m_bytes.clear();
        AppendNameKey(m_bytes, name, lowered);
        m_bytes.resize((m_bytes.size() + 7) / 8 * 8, '\0');
        const size_t start = m_words.size();
        for (size_t i = 0; i < m_bytes.size(); i += 8)
            m_words.push_back(qFromBigEndian<quint64>(m_bytes.data() + i));
        return start;
    }
    size_t Size() const { return m_words.size(); }

    int Compare(size_t a, size_t aEnd, size_t b, size_t bEnd) const
    {
        for (; a < aEnd && b < bEnd; ++a, ++b) {
            if (m_words[a] != m_words[b])
                return m_words[a] < m_words[b] ? -1 : 1;
        }
        if (a < aEnd)
            return 1;
        return b < bEnd ? -1 : 0;
    }

private:
    std::string m_bytes;
    std::vector<quint64> m_words;
};

// A name with its key, as the sort compares them.
struct KeyedName
{
    size_t keyStart;
    size_t keyEnd;
    const char* name; // zero-terminated, as a QByteArray's bytes are
    int index;        // in the folder's reading
};

// Keys, a key before its longer self; names of equal keys by their own
// bytes, so that the order is the same at every reading.
int CompareKeyedNames(const CNameKeys& keys, const KeyedName& a, const KeyedName& b)
{
    if (const int byKey = keys.Compare(a.keyStart, a.keyEnd, b.keyStart, b.keyEnd))
        return byKey;
    return std::strcmp(a.name, b.name);
}
} // namespace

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

int CFileFinder::CompareNames(const QByteArray& a, const QByteArray& b)
{
    CNameKeys keys;
    const size_t keyA = keys.Add(a, CWildcard::LowerAscii(a));
    const size_t keyB = keys.Add(b, CWildcard::LowerAscii(b));
    return CompareKeyedNames(keys, KeyedName{keyA, keyB, a.constData(), 0},
                             KeyedName{keyB, keys.Size(), b.constData(), 1});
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
    if (m_order == Order::Name)
        SortByName();
}

void CFileFinder::SortByName()
{
    // Keys made once per entry; the sort moves small records that point at
    // them, and the entries move once, in the end.
    CNameKeys keys;
    std::vector<KeyedName> order;
    order.reserve(size_t(m_entries.size()));
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        const size_t start = keys.Add(entry.name, entry.lowered);
        order.push_back(KeyedName{start, keys.Size(), entry.name.constData(), i});
    }
    std::sort(order.begin(), order.end(), [&keys](const KeyedName& x, const KeyedName& y) {
        return CompareKeyedNames(keys, x, y) < 0;
    });
    QVector<Entry> sorted;
    sorted.reserve(m_entries.size());
    for (const KeyedName& item : order)
        sorted.append(std::move(m_entries[item.index]));
    m_entries = std::move(sorted);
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

#include "platform/files/CSzddExpander.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstdlib>
#include <cstring>
#include <mspack.h>
#include <sys/statvfs.h>
#include <vector>

namespace {
constexpr char kSignature[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr qint64 kChunk = 64 * 1024;

// libmspack reaches files only through its system table. The "file names"
// handed to it are these, so that it reads and writes our Qt devices and
// every byte written is counted.
struct SDeviceFile
{
    QIODevice* device;
    qint64 written = 0;
    qint64 limit = -1;    // the most an output may take; below zero for no limit
    bool overrun = false; // a write would have passed the limit
    // libmspack's LZSS decoder writes one byte per call, and a QIODevice
    // write costs far more than a byte: an output gathers up to kChunk bytes
    // here first.
    char* gather = nullptr;
    qint64 gathered = 0;
};

SDeviceFile* AsDevice(mspack_file* file)
{
    return reinterpret_cast<SDeviceFile*>(file);
}

const char* AsName(SDeviceFile& file)
{
    return reinterpret_cast<const char*>(&file);
}

mspack_file* OpenDevice(mspack_system*, const char* name, int)
{
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void CloseDevice(mspack_file*) {}

int ReadDevice(mspack_file* file, void* buffer, int bytes)
{
    return int(AsDevice(file)->device->read(static_cast<char*>(buffer), bytes));
}

// Hands the gathered output to the device; false when it took less.
bool FlushDevice(SDeviceFile& file)
{
    const qint64 size = file.gathered;
    file.gathered = 0;
    return size == 0 || file.device->write(file.gather, size) == size;
}

int WriteDevice(mspack_file* file, void* buffer, int bytes)
{
    SDeviceFile& device = *AsDevice(file);
    if (device.limit >= 0 && device.written + bytes > device.limit) {
        device.overrun = true;
        return -1;
    }
    if (device.gathered + bytes > kChunk && !FlushDevice(device))
        return -1;
    device.written += bytes;
    if (bytes == 1) {
        device.gather[device.gathered++] = *static_cast<const char*>(buffer);
    } else if (bytes <= kChunk) {
        std::memcpy(device.gather + device.gathered, buffer, size_t(bytes));
        device.gathered += bytes;
    } else if (device.device->write(static_cast<const char*>(buffer), bytes) != bytes) {
        return -1;
    }
    return bytes;
}

int SeekDevice(mspack_file* file, off_t offset, int mode)
{
    QIODevice* device = AsDevice(file)->device;
    qint64 base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR)
        base = device->pos();
    else if (mode == MSPACK_SYS_SEEK_END)
        base = device->size();
    return device->seek(base + offset) ? 0 : -1;
}

off_t TellDevice(mspack_file* file)
{
    return off_t(AsDevice(file)->device->pos());
}

void IgnoreMessage(mspack_file*, const char*, ...) {}

void* Allocate(mspack_system*, size_t bytes)
{
    return std::malloc(bytes);
}

void Release(void* memory)
{
    std::free(memory);
}

void CopyMemory(void* source, void* target, size_t bytes)
{
    std::memmove(target, source, bytes);
}

mspack_system DeviceSystem()
{
    return mspack_system{OpenDevice, CloseDevice, ReadDevice,    WriteDevice,
                         SeekDevice, TellDevice,  IgnoreMessage, Allocate,
                         Release,    CopyMemory,  nullptr};
}

// True when the file starts with the SZDD signature; the position is back at
// the start afterwards.
bool IsPacked(QFile& file)
{
    char head[sizeof kSignature];
    const bool packed = file.read(head, sizeof head) == qint64(sizeof head) &&
                        std::memcmp(head, kSignature, sizeof head) == 0;
    file.seek(0);
    return packed;
}

// A recorded character that can end a file name on this system.
bool IsNameCharacter(char c)
{
    return c > ' ' && c < 0x7F && c != '/';
}

class CDecompressor
{
public:
    CDecompressor() : m_system(DeviceSystem()), m_lib(mspack_create_szdd_decompressor(&m_system)) {}
    ~CDecompressor()
    {
        if (m_lib)
            mspack_destroy_szdd_decompressor(m_lib);
    }
    CDecompressor(const CDecompressor&) = delete;
    CDecompressor& operator=(const CDecompressor&) = delete;

    explicit operator bool() const { return m_lib != nullptr; }
    msszddd_header* Open(SDeviceFile& input) { return m_lib->open(m_lib, AsName(input)); }
    int LastError() { return m_lib->last_error(m_lib); }
    int Extract(msszddd_header* header, SDeviceFile& output)
    {
        return m_lib->extract(m_lib, header, AsName(output));
    }
    void Close(msszddd_header* header) { m_lib->close(m_lib, header); }

private:
    mspack_system m_system;
    msszdd_decompressor* m_lib;
};

qint64 FromMspackError(int error)
{
    switch (error) {
    case MSPACK_ERR_WRITE:
        return ILzExpander::LZERROR_WRITE;
    case MSPACK_ERR_NOMEMORY:
        return ILzExpander::LZERROR_GLOBALLOC;
    default:
        return ILzExpander::LZERROR_READ;
    }
}

// `code`, with `text` as the reason when the caller asked for one.
qint64 Failed(qint64 code, QString* reason, const QString& text)
{
    if (reason != nullptr)
        *reason = text;
    return code;
}

// The length is checked against the bound and the free space before the
// first byte is written; `room` is below zero when the free space is unknown.
qint64 CheckLength(qint64 length, qint64 room, QString* reason)
{
    if (length > ILzExpander::kMaxExpandedBytes)
        return ILzExpander::LZERROR_TOOLARGE;
    if (room >= 0 && length > room)
        return Failed(
            ILzExpander::LZERROR_WRITE, reason,
            QStringLiteral("%1 bytes are needed, the disk has %2 free").arg(length).arg(room));
    return length;
}

qint64 Unpack(QFile& in, QIODevice& out, qint64 room, QString* reason)
{
    CDecompressor lib;
    if (!lib)
        return ILzExpander::LZERROR_GLOBALLOC;
    SDeviceFile input{&in};
    msszddd_header* header = lib.Open(input);
    if (!header)
        return FromMspackError(lib.LastError());
    const qint64 promised = header->length;
    const qint64 checked = CheckLength(promised, room, reason);
    if (checked < 0) {
        lib.Close(header);
        return checked;
    }
    // A stream that goes on past the stated length is damaged (or made to
    // fill the disk); it is cut off there.
    std::vector<char> gather(kChunk);
    SDeviceFile output{&out, 0, promised, false, gather.data()};
    const int error = lib.Extract(header, output);
    lib.Close(header);
    if (output.overrun)
        return ILzExpander::LZERROR_READ;
    if (error != MSPACK_ERR_OK)
        return FromMspackError(error);
    if (!FlushDevice(output))
        return ILzExpander::LZERROR_WRITE;
    // A truncated or damaged stream still decodes to something; only the
    // length the header promised tells.
    return output.written == promised ? output.written : ILzExpander::LZERROR_READ;
}

qint64 CopyPlain(QFile& in, QIODevice& out, qint64 room, QString* reason)
{
    const qint64 checked = CheckLength(in.size(), room, reason);
    if (checked < 0)
        return checked;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), kChunk);
        if (got < 0)
            return ILzExpander::LZERROR_READ;
        if (got == 0)
            return total;
        if (out.write(buffer.constData(), got) != got)
            return ILzExpander::LZERROR_WRITE;
        total += got;
    }
}
} // namespace

CSzddExpander::CSzddExpander(FreeSpace freeSpace) : m_freeSpace(std::move(freeSpace)) {}

qint64 CSzddExpander::SystemFreeSpace(const QString& folder)
{
    // statvfs rather than QStorageInfo, which reads the whole mount table
    // and the disk labels on every call: one call per file of an install.
    struct statvfs info = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool CSzddExpander::GetExpandedName(const QString& source, QString& expanded) const
{
    QFile file(source);
    if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    expanded = source;
    if (!IsPacked(file) || !source.endsWith(QLatin1Char('_')))
        return true;
    CDecompressor lib;
    SDeviceFile input{&file};
    msszddd_header* header = lib ? lib.Open(input) : nullptr;
    if (!header)
        return true; // damaged: the copy reports it
    const char last = header->missing_char;
    lib.Close(header);
    if (IsNameCharacter(last))
        expanded = source.left(source.size() - 1) + QLatin1Char(last);
    return true;
}

// The checks before a copy: 0 when `in` is open and `target` may be
// replaced, or the failure.
qint64 CSzddExpander::Prepare(QFile& in, const QString& target, QString* reason) const
{
    if (!QFileInfo(in.fileName()).isFile())
        return Failed(LZERROR_BADINHANDLE, reason, QStringLiteral("not a regular file"));
    if (!in.open(QIODevice::ReadOnly))
        return Failed(LZERROR_BADINHANDLE, reason, in.errorString());
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return Failed(LZERROR_BADOUTHANDLE, reason, QStringLiteral("a folder stands in its place"));
    if (targetInfo.exists() && !targetInfo.isWritable())
        return Failed(LZERROR_BADOUTHANDLE, reason, QStringLiteral("the file is read-only"));
    return 0;
}

// Unpacks or copies `in` into `out`, for `target`; the bytes written, or the
// failure with the reason the check or the device gave.
qint64 CSzddExpander::Transfer(QFile& in, QFileDevice& out, const QString& target,
                               QString* reason) const
{
    const qint64 room = m_freeSpace(QFileInfo(target).absolutePath());
    QString checkReason;
    const qint64 result =
        IsPacked(in) ? Unpack(in, out, room, &checkReason) : CopyPlain(in, out, room, &checkReason);
    if (result < 0) {
        // A write that failed part way leaves its reason on the device.
        if (result == LZERROR_WRITE && checkReason.isEmpty())
            checkReason = out.errorString();
        return checkReason.isEmpty() ? result : Failed(result, reason, checkReason);
    }
    if (!out.flush())
        return Failed(LZERROR_WRITE, reason, out.errorString());
    return result;
}

qint64 CSzddExpander::Copy(const QString& source, const QString& target, QString* reason)
{
    QFile in(source);
    const qint64 prepared = Prepare(in, target, reason);
    if (prepared < 0)
        return prepared;
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return Failed(LZERROR_BADOUTHANDLE, reason, out.errorString());
    const qint64 result = Transfer(in, out, target, reason);
    if (result < 0) {
        out.cancelWriting();
        return result;
    }
    if (!out.commit())
        return Failed(LZERROR_WRITE, reason, out.errorString());
    return result;
}

qint64 CSzddExpander::CopyStaged(const QString& source, const QString& target, QString& staged,
                                 QString* reason)
{
    QFile in(source);
    const qint64 prepared = Prepare(in, target, reason);
    if (prepared < 0)
        return prepared;
    // A hidden name of its own beside the target, made only if it is new, so
    // that nothing else is written over.
    const QFileInfo targetInfo(target);
    QFile out;
    for (;;) {
        out.setFileName(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                        QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                  QLatin1Char('0')));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!out.exists())
            return Failed(LZERROR_BADOUTHANDLE, reason, out.errorString());
    }
    // A file installed again keeps the permissions it was given, as Copy's
    // keeps them.
    if (targetInfo.exists())
        out.setPermissions(targetInfo.permissions());
    const qint64 result = Transfer(in, out, target, reason);
    out.close();
    if (result < 0) {
        out.remove();
        return result;
    }
    staged = out.fileName();
    return result;
}

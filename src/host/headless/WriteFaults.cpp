/*
 * Counts writes, and makes a chosen one fail or kill the process. To see the writes that SQLite
 * makes itself, it registers a VFS that wraps the default one: Open places a CountedFile around
 * each real file, whose methods go on to the real ones, with Write and Truncate asking Next first.
 * Next is the one place where the count moves.
 */
#include "host/headless/WriteFaults.h"

#include <csignal>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace engine {

// The machine's own database files, with each write counted first. The newest WriteFaults makes it the default.
struct CountingVfs {
    sqlite3_vfs vfs;  // first, so that SQLite's pointer is this one's
    sqlite3_vfs* real;
    WriteFaults* faults;
    // Owns the text that vfs.zName points to, so the struct must stay where it was made.
    std::string name;
};

namespace {

struct CountedFile {
    sqlite3_file base;  // first, for the same reason
    WriteFaults* faults;
    sqlite3_file* real;  // lies just after this one, in the room that SQLite gave it
};

sqlite3_vfs* Real(sqlite3_vfs* vfs)
{
    return reinterpret_cast<CountingVfs*>(vfs)->real;
}

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<CountedFile*>(file)->real;
}

// Calls the real file's own method, with the real file in place of the wrapper. With the argument
// types named, as in the table below, it is a plain function of the type that SQLite expects.
template <auto Method, class... Args>
int Pass(sqlite3_file* file, Args... args)
{
    return (Real(file)->pMethods->*Method)(Real(file), args...);
}

int Close(sqlite3_file* file)
{
    return Pass<&sqlite3_io_methods::xClose>(file);
}

int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset)
{
    // A refused write never reaches the real file.
    if (!reinterpret_cast<CountedFile*>(file)->faults->Next(true))
        return SQLITE_FULL;
    return Pass<&sqlite3_io_methods::xWrite>(file, bytes, count, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (!reinterpret_cast<CountedFile*>(file)->faults->Next(true))
        return SQLITE_IOERR_TRUNCATE;
    return Pass<&sqlite3_io_methods::xTruncate>(file, size);
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return Pass<&sqlite3_io_methods::xShmMap>(file, region, size, extend, memory);
}

void ShmBarrier(sqlite3_file* file)
{
    Real(file)->pMethods->xShmBarrier(Real(file));
}

// Version 3 tells SQLite that the shared-memory and memory-mapping methods are present. Syncs,
// locks and changes to shared memory pass uncounted.
const sqlite3_io_methods kCountedMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Pass<&sqlite3_io_methods::xSync, int>,
    .xFileSize = Pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    .xLock = Pass<&sqlite3_io_methods::xLock, int>,
    .xUnlock = Pass<&sqlite3_io_methods::xUnlock, int>,
    .xCheckReservedLock = Pass<&sqlite3_io_methods::xCheckReservedLock, int*>,
    .xFileControl = Pass<&sqlite3_io_methods::xFileControl, int, void*>,
    .xSectorSize = Pass<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = Pass<&sqlite3_io_methods::xDeviceCharacteristics>,
    .xShmMap = ShmMap,
    .xShmLock = Pass<&sqlite3_io_methods::xShmLock, int, int, int>,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = Pass<&sqlite3_io_methods::xShmUnmap, int>,
    .xFetch = Pass<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    .xUnfetch = Pass<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->faults = reinterpret_cast<CountingVfs*>(vfs)->faults;
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    const int result = Real(vfs)->xOpen(Real(vfs), name, counted->real, flags, outFlags);
    // SQLite closes a file whose methods are set even after a failed open, so they are set exactly
    // when the real file has its own.
    counted->base.pMethods = counted->real->pMethods ? &kCountedMethods : nullptr;
    return result;
}

std::unique_ptr<CountingVfs> MakeVfs(WriteFaults& faults)
{
    // The default of this moment. If another WriteFaults lives, that can be its VFS: a write then
    // counts in both, and the older one must outlive this.
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    auto counting = std::make_unique<CountingVfs>(CountingVfs{*real, real, &faults, {}});
    counting->name = "counted-" + std::to_string(reinterpret_cast<uintptr_t>(&faults));
    sqlite3_vfs& vfs = counting->vfs;
    // Version 2 ends with xCurrentTimeInt64, so SQLite leaves alone the system-call methods copied
    // from the real VFS.
    vfs.iVersion = 2;
    // Room for both files in one block: with a wrapper of 24 bytes and a real file of 120, SQLite
    // allots 144, and Open puts the real one at 24.
    vfs.szOsFile = int(sizeof(CountedFile)) + real->szOsFile;
    vfs.pNext = nullptr;
    vfs.zName = counting->name.c_str();
    vfs.pAppData = nullptr;
    vfs.xOpen = Open;
    // This and the methods below pass on the real VFS rather than `v`, since the real methods may
    // read their own struct.
    vfs.xDelete = [](sqlite3_vfs* v, const char* path, int sync) { return Real(v)->xDelete(Real(v), path, sync); };
    vfs.xAccess = [](sqlite3_vfs* v, const char* path, int flags, int* out) {
        return Real(v)->xAccess(Real(v), path, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs* v, const char* path, int size, char* out) {
        return Real(v)->xFullPathname(Real(v), path, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs* v, const char* path) { return Real(v)->xDlOpen(Real(v), path); };
    vfs.xDlError = [](sqlite3_vfs* v, int size, char* out) { Real(v)->xDlError(Real(v), size, out); };
    vfs.xDlSym = [](sqlite3_vfs* v, void* library, const char* symbol) {
        return Real(v)->xDlSym(Real(v), library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs* v, void* library) { Real(v)->xDlClose(Real(v), library); };
    vfs.xRandomness = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xRandomness(Real(v), size, out); };
    vfs.xSleep = [](sqlite3_vfs* v, int microseconds) { return Real(v)->xSleep(Real(v), microseconds); };
    vfs.xCurrentTime = [](sqlite3_vfs* v, double* out) { return Real(v)->xCurrentTime(Real(v), out); };
    vfs.xGetLastError = [](sqlite3_vfs* v, int size, char* out) { return Real(v)->xGetLastError(Real(v), size, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) { return Real(v)->xCurrentTimeInt64(Real(v), out); };
    return counting;
}

}  // namespace

WriteFaults::WriteFaults() : m_Vfs(MakeVfs(*this))
{
    sqlite3_vfs_register(&m_Vfs->vfs, 1);
}

// Databases opened through the VFS must be closed by now, as they keep its address. HeadlessHost
// declares `store` after `faults`, so the store is destroyed first.
WriteFaults::~WriteFaults()
{
    sqlite3_vfs_unregister(&m_Vfs->vfs);
}

// Numbers count from construction, so one that has already passed has no effect.
void WriteFaults::KillAtWrite(int64_t number, LastWords lastWords)
{
    m_Killing = number;
    m_LastWords = std::move(lastWords);
}

bool WriteFaults::Next(bool inStore)
{
    // Counted before comparing, so the first write is 1 and 0 matches none. After FailWrite(3) the
    // answers are true, true, false, true.
    ++m_Count;
    if (m_Count == m_Killing) {
        if (m_LastWords)
            m_LastWords(inStore);
        // SIGKILL cannot be caught: no destructor runs, no buffer is flushed, and this write has
        // not been made.
        std::raise(SIGKILL);
    }
    return m_Count != m_Failing;
}

}  // namespace engine

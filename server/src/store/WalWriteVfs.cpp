// Sections: the file (held appends and when they go out); its methods; the layer.
#include "store/WalWriteVfs.h"

#include <sqlite3.h>

#include <string>

namespace slotsrv {

namespace {

// --- the file ------------------------------------------------------------------------------------

constexpr int kFrameHeader = 24;          // WAL frame header: page number, then commit size (0: none)
// Held appends go out before they pass this: the system's layer takes at most 128 KB per write.
constexpr size_t kMostHeld = 64 * 1024;

// SQLite allocates the layer's file object with room for the system's behind it.
struct WalFile {
    // Must stay first: SQLite knows the object only as a sqlite3_file pointer, and self() casts
    // that pointer straight back to a WalFile.
    sqlite3_file base;
    sqlite3_file* real;    // the system's file, in the same allocation
    std::string* held;     // owned; appends not yet written (WAL files only, else null)
    sqlite3_int64 heldAt;  // file offset of held's first byte
    bool commitPageNext;   // the last write was the header of a commit frame
};

WalFile& self(sqlite3_file* file) {
    return *reinterpret_cast<WalFile*>(file);
}

sqlite3_file* real(sqlite3_file* file) {
    return self(file).real;
}

// Writes the held bytes in one call at heldAt. They are dropped even when the write fails: the
// error goes back through whichever call caused the send, and the bytes are not tried again.
int send(WalFile& f) {
    if (!f.held || f.held->empty()) return SQLITE_OK;
    const int rc = f.real->pMethods->xWrite(f.real, f.held->data(), int(f.held->size()), f.heldAt);
    f.held->clear();
    return rc;
}

int sendHeld(sqlite3_file* file) {
    return send(self(file));
}

// SQLite writes a WAL frame as a header and then its page. With 4096-byte pages 15 frames make
// 61800 bytes and the 16th header 61824; its page would reach 65920, over 65536, so the 61824
// bytes go out first and the page starts the next batch.
int holdWrite(WalFile& f, const void* data, int amount, sqlite3_int64 offset) {
    const bool follows = offset == f.heldAt + sqlite3_int64(f.held->size());
    // The buffer stands for one unbroken range of the file, so a write anywhere but at its end
    // first sends what is held.
    if (!f.held->empty() && (!follows || f.held->size() + size_t(amount) > kMostHeld)) {
        const int rc = send(f);
        if (rc != SQLITE_OK) return rc;
    }
    if (f.held->empty()) f.heldAt = offset;
    f.held->append(static_cast<const char*>(data), size_t(amount));
    // The flag describes the previous write, so it is taken and reset before this write may set it
    // for the next one.
    const bool commitPage = f.commitPageNext;
    f.commitPageNext = false;
    if (amount == kFrameHeader) {
        const unsigned char* header = static_cast<const unsigned char*>(data);
        // Bytes 4 to 7 are the commit size, and only zero or not matters, so byte order does not:
        // for 300 pages they are 0, 0, 1 and 44, which OR to 45.
        f.commitPageNext = (header[4] | header[5] | header[6] | header[7]) != 0;
    }
    // This page completes a commit, so what is held goes out now, before SQLite publishes the
    // commit to other connections through the shared index.
    if (commitPage) return send(f);
    return SQLITE_OK;
}

// --- its methods ---------------------------------------------------------------------------------

int fileClose(sqlite3_file* file) {
    WalFile& f = self(file);
    // The real file is closed and the buffer freed even when this last send fails; the send's
    // error is then the one reported.
    const int sent = send(f);
    delete f.held;
    f.held = nullptr;
    const int rc = f.real->pMethods->xClose(f.real);
    return sent != SQLITE_OK ? sent : rc;
}

int fileRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    // Held bytes are not in the file yet, so a read without this could miss frames this connection
    // has just written.
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xRead(real(file), data, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    WalFile& f = self(file);
    if (f.held) return holdWrite(f, data, amount, offset);
    return f.real->pMethods->xWrite(f.real, data, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    // Sent after the cut instead, held bytes could lengthen the file again.
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xTruncate(real(file), size);
}

int fileSync(sqlite3_file* file, int flags) {
    // A sync covers only bytes already handed to the system, so held ones must go first.
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xFileSize(real(file), size);
}

int fileLock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}

int fileUnlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}

int fileControl(sqlite3_file* file, int op, void* arg) {
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}

int fileSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    const int rc = sendHeld(file);
    if (rc != SQLITE_OK) return rc;
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Version 3 of the table includes the shared-memory and fetch entries. The entries go by position,
// so their order must follow sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

// --- the layer -----------------------------------------------------------------------------------

sqlite3_vfs* base(sqlite3_vfs* layer) {
    return static_cast<sqlite3_vfs*>(layer->pAppData);
}

int layerOpen(sqlite3_vfs* layer, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* system = base(layer);
    WalFile& f = self(file);
    // The system's object starts right behind this one, in the room that registered() asks for
    // through szOsFile.
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.held = nullptr;
    f.heldAt = 0;
    f.commitPageNext = false;
    const int rc = system->xOpen(system, name, f.real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed open can still leave methods set, and that file then needs a close. SQLite will
        // not do it, since base.pMethods is null afterwards.
        if (f.real->pMethods) f.real->pMethods->xClose(f.real);
        f.base.pMethods = nullptr;
        return rc;
    }
    // Only a WAL file gets a buffer; for others the null pointer makes fileWrite pass straight
    // through and send() do nothing.
    if (flags & SQLITE_OPEN_WAL) f.held = new std::string;
    f.base.pMethods = &kMethods;
    return SQLITE_OK;
}

int layerDelete(sqlite3_vfs* layer, const char* name, int syncDirectory) {
    return base(layer)->xDelete(base(layer), name, syncDirectory);
}

int layerAccess(sqlite3_vfs* layer, const char* name, int flags, int* out) {
    return base(layer)->xAccess(base(layer), name, flags, out);
}

int layerFullPathname(sqlite3_vfs* layer, const char* name, int size, char* out) {
    return base(layer)->xFullPathname(base(layer), name, size, out);
}

// The system's layer under another name; files open through this one, the rest goes to the system's.
sqlite3_vfs* registered() {
    static sqlite3_vfs layer = [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs made = *system;
        made.szOsFile = int(sizeof(WalFile)) + system->szOsFile;
        made.pNext = nullptr;
        made.zName = "slots-wal-write";
        // base() finds the system's layer here. The replaced methods hand on that original object,
        // because this copy's pAppData is no longer the system's.
        made.pAppData = system;
        made.xOpen = layerOpen;
        made.xDelete = layerDelete;
        made.xAccess = layerAccess;
        made.xFullPathname = layerFullPathname;
        return made;
    }();
    // Runs once per process, so a failure stays for later calls too. The 0 keeps the system's
    // layer the default, and a connection gets this one only by naming it.
    static const bool ok = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
    return ok ? &layer : nullptr;
}

}  // namespace

// The name to open a database with, or null when registration failed. The first call registers the
// layer.
const char* walWriteVfs() {
    sqlite3_vfs* layer = registered();
    return layer ? layer->zName : nullptr;
}

}  // namespace slotsrv

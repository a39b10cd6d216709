// A SQLite file layer over the system's that hands a commit's WAL frames to the kernel in one write
// instead of two per page (each frame is a 24-byte header and the page). Appends to a WAL file are
// held in memory until the page of a frame whose header marks a commit arrives; that write sends
// them all, and its result is the commit's. Anything else done with the file (a read, a write that
// is not an append, a sync, a truncate, asking its size, a file control, closing it) first sends
// what is held, so the file reads exactly as if every write had gone straight through, and a commit
// is in the file, as before, when SQLite returns from it. Database and journal files pass through.
#pragma once

namespace slotsrv {

// Registers the layer (once per process, not as the default); the name for sqlite3_open_v2, or null
// when it could not be registered (the caller then opens with the system's own layer).
const char* walWriteVfs();

}  // namespace slotsrv

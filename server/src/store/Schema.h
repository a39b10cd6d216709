// The database schema as an ordered list of migrations; the schema version is SQLite's user_version.
#pragma once

#include "store/Database.h"

namespace slotsrv {

int latestSchemaVersion();

// Applies the missing migrations up to `target` (default: the latest), each in its own transaction.
// A database from a newer server (version above the latest) is refused.
Status migrate(Database& db, int target = -1);

Result<int> schemaVersion(Database& db);

}  // namespace slotsrv

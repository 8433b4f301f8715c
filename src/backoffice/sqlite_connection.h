// What every SQLite connection needs before its first statement, so that the embedded
// database answers like the deployment database: case-sensitive LIKE, the new-SID function
// GetRndSid(), unhex() for BLOB parameters, and a wait instead of an error while another
// connection (the second connection, another process) writes.
#pragma once

#include "backoffice/soci_include.h"

namespace quorb {

// Throws DatabaseError when a function cannot be registered.
void PrepareSqliteConnection(soci::session& session, int lock_wait_seconds);

}  // namespace quorb

// What every SQLite connection needs before its first statement, so that the embedded
// database answers like the deployment database: case-sensitive LIKE, the new-SID function
// GetRndSid(), unhex() for BLOB parameters, and a wait instead of an error while another
// connection (the second connection, another process) writes.
#pragma once

#include "backoffice/soci_include.h"

namespace quorb {

// Called before the process opens its first SQLite connection: a connection is only ever used
// by one thread at a time, so SQLite need not lock each connection around every call (a
// column read included). Later calls, or one after SQLite started, change nothing.
void ConfigureSqliteOnce();

// Throws DatabaseError when a function cannot be registered.
void PrepareSqliteConnection(soci::session& session, int lock_wait_seconds);

}  // namespace quorb

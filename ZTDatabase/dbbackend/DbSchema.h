#pragma once
// The nine tables of the settings database: made in a new SQLite file, checked in a server
// database (which share/zentara7/sql/settings-postgresql.sql provisions).
#include "dbbackend/IDbBackend.h"

// Makes the tables when the file has none (its user_version 0); a file of another version is
// used when it has every column this program uses.
bool PrepareSqliteSchema(IDbBackend& backend);
// True when every table has every column the program uses; otherwise the error names the first
// one missing.
bool CheckSchema(IDbBackend& backend);

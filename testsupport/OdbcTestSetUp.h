#pragma once
// The tests' own ODBC set-up in place of the machine's: the SQLite and PostgreSQL drivers; system
// data sources "StaffDsn" (on dsn.sqlite in the set-up's folder) and "Staff"; user data sources
// "UserStaff" and "Staff". The driver manager reads it once per process, so it lives as long as
// the process.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

inline const std::filesystem::path& OdbcSetUpFolder() {
  static const struct CSetUp {
    CSetUp() {
      char pattern[] = "/tmp/zt-odbc-XXXXXX";
      folder = ::mkdtemp(pattern);
      const std::string database = (folder / "dsn.sqlite").string();
      std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n"
                                                "Setup=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n\n"
                                                "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";
      std::ofstream(folder / "odbc.ini") << "[StaffDsn]\nDriver=SQLite3\nDatabase=" << database
                                           << "\n\n[Staff]\nDriver=SQLite3\nDatabase=" << database << "\n";
      std::ofstream(folder / "user.ini") << "[UserStaff]\nDriver=SQLite3\nDatabase=" << database
                                           << "\n\n[Staff]\nDriver=SQLite3\nDatabase=" << database << "\n";
      setenv("ODBCSYSINI", folder.c_str(), 1);
      setenv("ODBCINI", (folder / "user.ini").c_str(), 1);
    }
    ~CSetUp() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
  } setUp;
  return setUp.folder;
}

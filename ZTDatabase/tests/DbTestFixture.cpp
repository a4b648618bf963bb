#include "DbTestFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dbbackend/DbSchema.h"

std::string MakeTempFolder();
void RemoveFolder(const std::string& folder);

namespace {

constexpr const char* kSqliteOdbcDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
constexpr const char* kPostgresOdbcDriver = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";

std::string PgConnection(const std::string& port, const std::string& database, const std::string& user) {
  return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=" + database + ";Uid=" + user + ";";
}

std::unique_ptr<IDbBackend> MustOpen(std::unique_ptr<IDbBackend> backend, const CDbError& error) {
  EXPECT_TRUE(backend) << ToUtf8(error.source.str()) << ": " << ToUtf8(error.description.str());
  return backend;
}

// The drivers are named by the tests' own ODBC set-up, not the machine's. The driver manager
// reads it once per process, so it lives as long as the process.
void UseTestOdbcSetUp() {
  static const struct CSetUp {
    CSetUp() : folder(MakeTempFolder()) {
      std::ofstream(folder + "/odbcinst.ini") << "[SQLite3]\nDriver=" << kSqliteOdbcDriver << "\n\n[PostgreSQL Unicode]\nDriver="
                                              << kPostgresOdbcDriver << "\n";
      std::ofstream(folder + "/odbc.ini");
      setenv("ODBCSYSINI", folder.c_str(), 1);
    }
    ~CSetUp() { RemoveFolder(folder); }
    std::string folder;
  } setUp;
}

}  // namespace

std::string MakeTempFolder() {
  char pattern[] = "/tmp/ztdb-test-XXXXXX";
  return mkdtemp(pattern);
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::string BackendName(const ::testing::TestParamInfo<EBackend>& info) {
  switch (info.param) {
    case EBackend::Sqlite: return "Sqlite";
    case EBackend::SqliteOdbc: return "SqliteOdbc";
    case EBackend::Postgres: return "Postgres";
  }
  return "?";
}

void DbTest::SetUp() {
  m_folder = MakeTempFolder();
  setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  XZTDbMgr::SetMessages(&m_messages);
  UseTestOdbcSetUp();
  if (IsSqliteFile()) {
    m_sqlitePath = m_folder + "/settings.sqlite";
    if (GetParam() == EBackend::SqliteOdbc) {
      // A server database is provisioned beforehand; this one with the program's own tables.
      if (access(kSqliteOdbcDriver, R_OK) != 0) GTEST_SKIP() << "libsqliteodbc is not installed";
      CDbError error;
      auto backend = MustOpen(OpenSqliteBackend(FromUtf8(m_sqlitePath), error), error);
      ASSERT_TRUE(backend && PrepareSqliteSchema(*backend));
    }
    return;
  }
  const char* folder = std::getenv("ZTDATABASE_TEST_DIR");
  std::ifstream file(folder ? std::string(folder) + "/postgres.state" : std::string());
  std::string dir;
  if (!std::getline(file, dir) || !std::getline(file, m_pgPort))
    GTEST_SKIP() << "no PostgreSQL server: run the tests through ctest, whose fixture ZTDatabasePostgres starts one";
  static int databases = 0;
  m_pgDatabase = "zt_" + std::to_string(getpid()) + "_" + std::to_string(++databases);
  CDbError error;
  auto server = MustOpen(OpenOdbcBackend(FromUtf8(PgConnection(m_pgPort, "postgres", "postgres")), {}, error), error);
  ASSERT_TRUE(server);
  ASSERT_TRUE(server->exec(FromUtf8("CREATE DATABASE " + m_pgDatabase + " TEMPLATE zentara_template"), {}))
      << ToUtf8(server->lastError().description.str());
}

void DbTest::TearDown() {
  m_admin.reset();
  XZTDbMgr::SetMessages(nullptr);
  if (!m_pgDatabase.empty()) {
    CDbError error;
    if (auto server = OpenOdbcBackend(FromUtf8(PgConnection(m_pgPort, "postgres", "postgres")), {}, error))
      server->exec(FromUtf8("DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)"), {});
  }
  RemoveFolder(m_folder);
}

std::unique_ptr<XZTDbMgr> DbTest::Open(const char* user) {
  std::unique_ptr<XZTDbMgr> manager(CreateZTDbMgr());
  switch (GetParam()) {
    case EBackend::Sqlite:
      manager->SetMDBProvider();
      manager->SetDataSource(FromUtf8(m_sqlitePath));
      break;
    case EBackend::SqliteOdbc:
      manager->SetSQLSERVERProvider();
      manager->SetDataSource(FromUtf8("Driver={SQLite3};Database=" + m_sqlitePath + ";"));
      break;
    case EBackend::Postgres:
      manager->SetSQLSERVERProvider();
      manager->SetDataSource(FromUtf8(PgConnection(m_pgPort, m_pgDatabase, user)));
      break;
  }
  manager->SetUser(FromUtf8(user));
  manager->SetRemoveUnusedData(false);
  EXPECT_TRUE(manager->Open()) << (m_messages.shown.empty() ? "" : m_messages.shown.back());
  return manager;
}

std::string DbTest::OdbcText() const {
  return IsPostgres() ? "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + m_pgPort + ";Database=" + m_pgDatabase + ";"
                      : "Driver={SQLite3};Database=" + m_sqlitePath + ";";
}

IDbBackend& DbTest::Admin() {
  if (!m_admin) {
    CDbError error;
    m_admin = IsSqliteFile() ? OpenSqliteBackend(FromUtf8(m_sqlitePath), error)
                             : OpenOdbcBackend(FromUtf8(PgConnection(m_pgPort, m_pgDatabase, "postgres")), {}, error);
    EXPECT_TRUE(m_admin) << ToUtf8(error.description.str());
  }
  return *m_admin;
}

long DbTest::Count(const char* table, const char* where) {
  IDbBackend& admin = Admin();
  CString sql = u"SELECT COUNT(*) AS n FROM " + admin.quoteIdent(FromUtf8(table));
  if (where) sql += u" WHERE " + FromUtf8(where);
  auto cursor = admin.query(sql, {});
  EXPECT_TRUE(cursor && cursor->Next()) << ToUtf8(admin.lastError().description.str());
  if (!cursor) return -1;
  const CDbValue value = cursor->Get("n");
  while (cursor->Next()) {
  }
  return std::holds_alternative<int64_t>(value) ? static_cast<long>(std::get<int64_t>(value)) : -1;
}

void DbTest::AdminExec(const std::string& sql) {
  IDbBackend& admin = Admin();
  ASSERT_TRUE(admin.exec(FromUtf8(sql), {})) << ToUtf8(admin.lastError().description.str());
}

std::vector<std::string> DbTest::Texts(const std::string& sql) {
  IDbBackend& admin = Admin();
  std::vector<std::string> texts;
  auto cursor = admin.query(FromUtf8(sql), {});
  EXPECT_TRUE(cursor) << ToUtf8(admin.lastError().description.str());
  if (!cursor) return texts;
  const std::string column = ToUtf8(cursor->Columns().front().str());
  while (cursor->Next()) {
    const CDbValue value = cursor->Get(column.c_str());
    texts.push_back(std::holds_alternative<CString>(value) ? ToUtf8(std::get<CString>(value).str()) : std::string());
  }
  return texts;
}

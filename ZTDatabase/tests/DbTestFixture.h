#pragma once
// One suite over the three back ends: a SQLite file, the same through unixODBC, and PostgreSQL
// through psqlODBC (the server started by the CTest fixture). Each test gets a new, empty
// database and its own secret key.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ZTDatabase/PidHolder.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "dbbackend/IDbBackend.h"

// Texts print as themselves in failure messages.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << ToUtf8(text.str()) << '"'; }

enum class EBackend { Sqlite, SqliteOdbc, Postgres };

// Collects what the settings database would show, and answers its questions.
class CRecordedMessages : public IDbMessages {
public:
  void ShowError(const CString& text) override { shown.push_back(ToUtf8(text.str())); }
  bool AskYesNo(const CString& text) override {
    asked.push_back(ToUtf8(text.str()));
    return answer;
  }
  std::vector<std::string> shown, asked;
  bool answer = true;
};

class DbTest : public ::testing::TestWithParam<EBackend> {
protected:
  void SetUp() override;
  void TearDown() override;

  // An open manager of the user (on the server, the login of that name). The clean-up at
  // destruction is off unless a test asks for it.
  std::unique_ptr<XZTDbMgr> Open(const char* user = "alice");
  // A second connection with every right, to look at the tables directly.
  IDbBackend& Admin();
  // The number of rows, optionally under an SQL condition that names no outside value.
  long Count(const char* table, const char* where = nullptr);
  // The first column of every row of a query on the admin connection, as text.
  std::vector<std::string> Texts(const std::string& sql);
  // Runs SQL of the back end's own dialect on the admin connection.
  void AdminExec(const std::string& sql);
  bool IsPostgres() const { return GetParam() == EBackend::Postgres; }
  bool IsSqliteFile() const { return GetParam() != EBackend::Postgres; }
  const std::string& SqlitePath() const { return m_sqlitePath; }
  // The ODBC connection text of the test's database, without a user (not for the SQLite file).
  std::string OdbcText() const;
  const std::string& PgDatabase() const { return m_pgDatabase; }

  CRecordedMessages m_messages;

private:
  std::string m_folder, m_sqlitePath, m_pgDatabase, m_pgPort;
  std::unique_ptr<IDbBackend> m_admin;
};

inline auto AllBackends() { return ::testing::Values(EBackend::Sqlite, EBackend::SqliteOdbc, EBackend::Postgres); }
std::string BackendName(const ::testing::TestParamInfo<EBackend>& info);

// A folder of the test's own under /tmp, removed afterwards.
std::string MakeTempFolder();
void RemoveFolder(const std::string& folder);

// The embedded back end: one SQLite file. Level 1 is "BEGIN IMMEDIATE", so that a writer waits
// for another at the start and not in the middle; inner levels are savepoints.
#include <sqlite3.h>

#include "dbbackend/IDbBackend.h"

namespace {

// A wait of 120 s stands for the connection time-out.
constexpr int kBusyTimeoutMs = 120000;

CString Utf16(const void* text) { return text ? CString(static_cast<const WCHAR*>(text)) : CString(); }

class CSqliteCursor : public IDbCursor {
public:
  CSqliteCursor(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
  ~CSqliteCursor() override { sqlite3_finalize(m_stmt); }

  bool Next() override {
    if (m_done) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    m_done = true;
    m_failed = rc != SQLITE_DONE;
    if (m_failed) m_message = Utf16(sqlite3_errmsg16(m_db));
    return false;
  }
  bool Failed() const override { return m_failed; }
  std::vector<CString> Columns() const override {
    std::vector<CString> names;
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) names.push_back(Utf16(sqlite3_column_name16(m_stmt, i)));
    return names;
  }
  CDbValue Get(const char* column) const override {
    const CString wanted = FromUtf8(column);
    for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
      if (Utf16(sqlite3_column_name16(m_stmt, i)).CompareNoCase(wanted) != 0) continue;
      switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return int64_t{sqlite3_column_int64(m_stmt, i)};
        case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL: return {};
        default: {
          const auto* text = static_cast<const WCHAR*>(sqlite3_column_text16(m_stmt, i));
          return CString(text, sqlite3_column_bytes16(m_stmt, i) / 2);
        }
      }
    }
    return {};
  }
  const CString& Message() const { return m_message; }

private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt;
  bool m_done = false;
  bool m_failed = false;
  CString m_message;
};

class CSqliteBackend : public IDbBackend {
public:
  explicit CSqliteBackend(sqlite3* db) : m_db(db) {}
  ~CSqliteBackend() override {
    if (level() > 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
  }

  bool exec(const CString& sql, const CDbParams& params) override {
    auto cursor = prepare(sql, params);
    if (!cursor) return false;
    while (cursor->Next()) {
    }
    return finish(*cursor);
  }
  std::unique_ptr<IDbCursor> query(const CString& sql, const CDbParams& params) override { return prepare(sql, params); }
  bool insertReturningId(const CString& sql, const CDbParams& params, LONG& id) override {
    auto cursor = prepare(sql + u" RETURNING " + quoteIdent(u"ID"), params);
    if (!cursor) return false;
    const bool row = cursor->Next();
    if (row) id = static_cast<LONG>(std::get<int64_t>(cursor->Get("ID")));
    while (cursor->Next()) {
    }
    return finish(*cursor) && row;
  }
  CString quoteIdent(const CString& name) const override {
    CString quoted = name;
    quoted.Replace(u"\"", u"\"\"");
    return u"\"" + quoted + u"\"";
  }
  bool isServer() const override { return false; }

protected:
  bool beginOuter() override { return run(u"BEGIN IMMEDIATE"); }
  bool endOuter(bool commit) override { return run(commit ? u"COMMIT" : u"ROLLBACK"); }
  bool beginInner(LONG level) override { return run(u"SAVEPOINT " + savepoint(level)); }
  bool endInner(LONG level, bool commit) override {
    return (commit || run(u"ROLLBACK TO " + savepoint(level))) && run(u"RELEASE " + savepoint(level));
  }

private:
  static CString savepoint(LONG level) { return FromUtf8("level" + std::to_string(level)); }
  bool run(const CString& sql) { return exec(sql, {}); }

  std::unique_ptr<CSqliteCursor> prepare(const CString& sql, const CDbParams& params) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql.GetString(), -1, &stmt, nullptr) != SQLITE_OK) {
      setError(u"SQLite", Utf16(sqlite3_errmsg16(m_db)));
      sqlite3_finalize(stmt);
      return nullptr;
    }
    auto cursor = std::make_unique<CSqliteCursor>(m_db, stmt);
    for (size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i) + 1;
      const CDbValue& value = params[i];
      int rc = SQLITE_OK;
      if (auto* number = std::get_if<int64_t>(&value)) rc = sqlite3_bind_int64(stmt, at, *number);
      else if (auto* real = std::get_if<double>(&value)) rc = sqlite3_bind_double(stmt, at, *real);
      else if (auto* text = std::get_if<CString>(&value)) rc = sqlite3_bind_text16(stmt, at, text->GetString(), text->GetLength() * 2, SQLITE_TRANSIENT);
      else if (auto* date = std::get_if<CDbDate>(&value)) {
        const CString form = FormatDbDate(date->value);
        rc = sqlite3_bind_text16(stmt, at, form.GetString(), form.GetLength() * 2, SQLITE_TRANSIENT);
      } else rc = sqlite3_bind_null(stmt, at);
      if (rc != SQLITE_OK) {
        setError(u"SQLite", Utf16(sqlite3_errmsg16(m_db)));
        return nullptr;
      }
    }
    return cursor;
  }
  bool finish(const CSqliteCursor& cursor) {
    if (cursor.Failed()) setError(u"SQLite", cursor.Message());
    return !cursor.Failed();
  }

  sqlite3* m_db;
};

}  // namespace

std::unique_ptr<IDbBackend> OpenSqliteBackend(const CString& path, CDbError& error) {
  sqlite3* db = nullptr;
  const std::string file = ToUtf8(path.str());
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = {u"SQLite", db ? Utf16(sqlite3_errmsg16(db)) : FromUtf8(sqlite3_errstr(rc))};
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  return std::make_unique<CSqliteBackend>(db);
}

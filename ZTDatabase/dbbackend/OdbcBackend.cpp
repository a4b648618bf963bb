// The server back end over unixODBC. Texts travel as 16-bit SQLWCHAR; level 1 switches
// autocommit off and the outermost end ends the transaction; an inner level cannot be undone
// alone, so its rollback makes the whole transaction roll back.
// The driver manager's headers name Windows types of their own: they get names apart, so that
// the platform's types stay as they are.
#define WCHAR ODBC_WCHAR
#define DWORD ODBC_DWORD
#define ULONG ODBC_ULONG
#define LPWSTR ODBC_LPWSTR
#define LPCWSTR ODBC_LPCWSTR
#define LPDWORD ODBC_LPDWORD
#define HWND ODBC_HWND
#define HINSTANCE ODBC_HINSTANCE
#include <sql.h>
#include <sqlext.h>
#undef WCHAR
#undef DWORD
#undef ULONG
#undef LPWSTR
#undef LPCWSTR
#undef LPDWORD
#undef HWND
#undef HINSTANCE
#undef BOOL

#include <cstdio>
#include <string>

#include "dbbackend/IDbBackend.h"
#include "platform/OleDate.h"

static_assert(sizeof(SQLWCHAR) == sizeof(WCHAR), "ODBC texts are UTF-16");

namespace {

// The catalogue's pattern for every database.
constexpr const char16_t kAllCatalogs[] = u"%";

const SQLWCHAR* W(const CString& text) { return reinterpret_cast<const SQLWCHAR*>(text.GetString()); }

CString Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  CString text;
  SQLWCHAR state[6], message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  for (SQLSMALLINT record = 1; SQLGetDiagRecW(type, handle, record, state, &native, message, 1024, &length) == SQL_SUCCESS; ++record) {
    if (!text.IsEmpty()) text += u"; ";
    text += CString(reinterpret_cast<const WCHAR*>(state), 5) + u" " + CString(reinterpret_cast<const WCHAR*>(message));
  }
  return text.IsEmpty() ? CString(u"unknown ODBC error") : text;
}

bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

SQL_TIMESTAMP_STRUCT ToTimestamp(double oleDate) {
  double date = 0;
  SQL_TIMESTAMP_STRUCT stamp {};
  const CString text = FormatDbDate(oleDate);
  int year, month, day, hour, minute, second, ms;
  if (ParseDbDate(text, date) &&
      std::sscanf(ToUtf8(text.str()).c_str(), "%d-%d-%d %d:%d:%d.%d", &year, &month, &day, &hour, &minute, &second, &ms) == 7) {
    stamp = {SQLSMALLINT(year), SQLUSMALLINT(month), SQLUSMALLINT(day), SQLUSMALLINT(hour), SQLUSMALLINT(minute),
             SQLUSMALLINT(second), SQLUINTEGER(ms) * 1000000u};
  }
  return stamp;
}

double FromTimestamp(const SQL_TIMESTAMP_STRUCT& stamp) {
  COleDateParts parts;
  parts.year = stamp.year;
  parts.month = stamp.month;
  parts.day = stamp.day;
  return PartsToOleDate(parts) + ((stamp.hour * 60.0 + stamp.minute) * 60.0 + stamp.second + stamp.fraction / 1e9) / 86400.0;
}

class COdbcStatement {
public:
  explicit COdbcStatement(SQLHDBC dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt); }
  ~COdbcStatement() {
    if (m_stmt) SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
  }
  COdbcStatement(const COdbcStatement&) = delete;
  COdbcStatement& operator=(const COdbcStatement&) = delete;
  SQLHSTMT Handle() const { return m_stmt; }

  // Binds and runs; the bound values stay alive with the statement.
  bool Run(const CString& sql, const CDbParams& params) {
    if (!m_stmt || !Ok(SQLPrepareW(m_stmt, const_cast<SQLWCHAR*>(W(sql)), SQL_NTS))) return false;
    m_values = params;
    m_lengths.assign(params.size(), 0);
    m_stamps.resize(params.size());
    for (size_t i = 0; i < m_values.size(); ++i) {
      const SQLUSMALLINT at = static_cast<SQLUSMALLINT>(i + 1);
      CDbValue& value = m_values[i];
      SQLLEN& length = m_lengths[i];
      SQLRETURN rc;
      if (auto* number = std::get_if<int64_t>(&value)) {
        rc = SQLBindParameter(m_stmt, at, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, number, 0, &length);
      } else if (auto* real = std::get_if<double>(&value)) {
        rc = SQLBindParameter(m_stmt, at, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, real, 0, &length);
      } else if (auto* text = std::get_if<CString>(&value)) {
        length = text->GetLength() * sizeof(SQLWCHAR);
        const SQLULEN size = text->GetLength() > 0 ? text->GetLength() : 1;
        rc = SQLBindParameter(m_stmt, at, SQL_PARAM_INPUT, SQL_C_WCHAR, size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size,
                              0, const_cast<WCHAR*>(text->GetString()), length, &length);
      } else if (auto* date = std::get_if<CDbDate>(&value)) {
        m_stamps[i] = ToTimestamp(date->value);
        rc = SQLBindParameter(m_stmt, at, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &m_stamps[i], 0, &length);
      } else {
        length = SQL_NULL_DATA;
        rc = SQLBindParameter(m_stmt, at, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &length);
      }
      if (!Ok(rc)) return false;
    }
    const SQLRETURN rc = SQLExecute(m_stmt);
    return Ok(rc) || rc == SQL_NO_DATA;
  }

private:
  SQLHSTMT m_stmt = nullptr;
  CDbParams m_values;
  std::vector<SQLLEN> m_lengths;
  std::vector<SQL_TIMESTAMP_STRUCT> m_stamps;
};

// Fetches each row whole, so that columns may be asked in any order.
class COdbcCursor : public IDbCursor {
public:
  explicit COdbcCursor(std::unique_ptr<COdbcStatement> statement) : m_statement(std::move(statement)) {
    SQLSMALLINT count = 0;
    SQLNumResultCols(handle(), &count);
    for (SQLSMALLINT i = 1; i <= count; ++i) {
      SQLWCHAR name[256];
      SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      SQLDescribeColW(handle(), i, name, 256, &length, &type, &size, &digits, &nullable);
      m_names.emplace_back(reinterpret_cast<const WCHAR*>(name));
      m_types.push_back(type);
    }
  }

  bool Next() override {
    if (m_done) return false;
    const SQLRETURN rc = SQLFetch(handle());
    if (!Ok(rc)) {
      m_done = true;
      m_failed = rc != SQL_NO_DATA;
      if (m_failed) m_message = Diagnostics(SQL_HANDLE_STMT, handle());
      return false;
    }
    m_row.assign(m_names.size(), CDbValue());
    for (size_t i = 0; i < m_names.size(); ++i) m_row[i] = fetch(static_cast<SQLUSMALLINT>(i + 1), m_types[i]);
    return true;
  }
  bool Failed() const override { return m_failed; }
  std::vector<CString> Columns() const override { return m_names; }
  CDbValue Get(const char* column) const override {
    const CString wanted = FromUtf8(column);
    for (size_t i = 0; i < m_names.size() && i < m_row.size(); ++i)
      if (m_names[i].CompareNoCase(wanted) == 0) return m_row[i];
    return {};
  }
  const CString& Message() const { return m_message; }

private:
  SQLHSTMT handle() const { return m_statement->Handle(); }

  CDbValue fetch(SQLUSMALLINT column, SQLSMALLINT type) {
    SQLLEN indicator = 0;
    switch (type) {
      case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT: {
        int64_t number = 0;
        if (!Ok(SQLGetData(handle(), column, SQL_C_SBIGINT, &number, 0, &indicator)) || indicator == SQL_NULL_DATA) return {};
        return number;
      }
      case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_NUMERIC: case SQL_DECIMAL: {
        double real = 0;
        if (!Ok(SQLGetData(handle(), column, SQL_C_DOUBLE, &real, 0, &indicator)) || indicator == SQL_NULL_DATA) return {};
        return real;
      }
      case SQL_TYPE_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TIMESTAMP: case SQL_DATE: {
        SQL_TIMESTAMP_STRUCT stamp {};
        if (!Ok(SQLGetData(handle(), column, SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, &indicator)) || indicator == SQL_NULL_DATA)
          return {};
        return CDbDate{FromTimestamp(stamp)};
      }
      default: return fetchText(column);
    }
  }
  CDbValue fetchText(SQLUSMALLINT column) {
    CString text;
    WCHAR chunk[2048];
    for (;;) {
      SQLLEN indicator = 0;
      const SQLRETURN rc = SQLGetData(handle(), column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
      if (rc == SQL_NO_DATA) break;
      if (!Ok(rc) || indicator == SQL_NULL_DATA) return text.IsEmpty() ? CDbValue() : CDbValue(text);
      const SQLLEN room = sizeof chunk / sizeof(WCHAR) - 1;
      const SQLLEN got = indicator == SQL_NO_TOTAL || indicator / SQLLEN(sizeof(WCHAR)) > room ? room : indicator / SQLLEN(sizeof(WCHAR));
      text.Append(chunk, static_cast<int>(got));
      if (rc == SQL_SUCCESS) break;
    }
    return text;
  }

  std::unique_ptr<COdbcStatement> m_statement;
  std::vector<CString> m_names;
  std::vector<SQLSMALLINT> m_types;
  std::vector<CDbValue> m_row;
  bool m_done = false;
  bool m_failed = false;
  CString m_message;
};

class COdbcBackend : public IDbBackend {
public:
  COdbcBackend(SQLHENV env, SQLHDBC dbc) : m_env(env), m_dbc(dbc) {
    m_dbms = info(SQL_DBMS_NAME);
    m_quote = info(SQL_IDENTIFIER_QUOTE_CHAR).Trim();
    m_login = info(SQL_USER_NAME);
  }
  ~COdbcBackend() override {
    if (level() > 0) SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, m_env);
  }

  bool exec(const CString& sql, const CDbParams& params) override {
    COdbcStatement statement(m_dbc);
    if (statement.Run(sql, params)) return true;
    fail(statement.Handle());
    return false;
  }
  std::unique_ptr<IDbCursor> query(const CString& sql, const CDbParams& params) override {
    auto statement = std::make_unique<COdbcStatement>(m_dbc);
    if (!statement->Run(sql, params)) {
      fail(statement->Handle());
      return nullptr;
    }
    return std::make_unique<COdbcCursor>(std::move(statement));
  }
  bool insertReturningId(const CString& sql, const CDbParams& params, LONG& id) override {
    if (m_dbms.CompareNoCase(u"PostgreSQL") == 0) return firstNumber(sql + u" RETURNING " + quoteIdent(u"ID"), params, id);
    if (m_dbms.CompareNoCase(u"SQLite") == 0) return exec(sql, params) && firstNumber(u"SELECT last_insert_rowid()", {}, id);
    setError(m_dbms, u"the new row's ID cannot be read from this database");
    return false;
  }
  CString quoteIdent(const CString& name) const override {
    if (m_quote.IsEmpty()) return name;
    CString quoted = name;
    quoted.Replace(m_quote, m_quote + m_quote);
    return m_quote + quoted + m_quote;
  }
  CString loginName() const override { return m_login; }
  bool isServer() const override { return true; }

  std::unique_ptr<IDbCursor> catalogs() override {
    return catalogue([](SQLHSTMT stmt) {
      return SQLTablesW(stmt, const_cast<SQLWCHAR*>(W(kAllCatalogs)), SQL_NTS, const_cast<SQLWCHAR*>(W(u"")), 0,
                        const_cast<SQLWCHAR*>(W(u"")), 0, nullptr, 0);
    });
  }
  std::unique_ptr<IDbCursor> tables(const CString& type) override {
    return catalogue([&](SQLHSTMT stmt) {
      return SQLTablesW(stmt, nullptr, 0, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(W(type)), SQL_NTS);
    });
  }
  std::unique_ptr<IDbCursor> columns(const CString& table) override {
    return catalogue([&](SQLHSTMT stmt) {
      return SQLColumnsW(stmt, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(W(table)), SQL_NTS, nullptr, 0);
    });
  }
  bool useDatabase(const CString& name) override {
    // Drivers that keep to one database refuse even a change to the one they are in.
    if (info(SQL_DATABASE_NAME) == name) return true;
    // The driver manager reads a byte length as characters when it converts for a narrow driver.
    return check(SQLSetConnectAttrW(m_dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<SQLWCHAR*>(W(name)), SQL_NTS));
  }

protected:
  bool beginOuter() override {
    return check(SQLSetConnectAttrW(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
  }
  bool endOuter(bool commit) override {
    const bool ended = check(SQLEndTran(SQL_HANDLE_DBC, m_dbc, commit ? SQL_COMMIT : SQL_ROLLBACK));
    SQLSetConnectAttrW(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return ended;
  }
  bool beginInner(LONG) override { return true; }
  bool endInner(LONG, bool commit) override { return commit; }

private:
  template <class Run>
  std::unique_ptr<IDbCursor> catalogue(Run run) {
    auto statement = std::make_unique<COdbcStatement>(m_dbc);
    if (!statement->Handle() || !Ok(run(statement->Handle()))) {
      fail(statement->Handle());
      return nullptr;
    }
    return std::make_unique<COdbcCursor>(std::move(statement));
  }
  CString info(SQLUSMALLINT kind) const {
    SQLWCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!Ok(SQLGetInfoW(m_dbc, kind, text, sizeof text, &length))) return {};
    return CString(reinterpret_cast<const WCHAR*>(text));
  }
  bool check(SQLRETURN rc) {
    if (Ok(rc)) return true;
    setError(source(), Diagnostics(SQL_HANDLE_DBC, m_dbc));
    return false;
  }
  void fail(SQLHSTMT stmt) { setError(source(), stmt ? Diagnostics(SQL_HANDLE_STMT, stmt) : Diagnostics(SQL_HANDLE_DBC, m_dbc)); }
  CString source() const { return m_dbms.IsEmpty() ? CString(u"ODBC") : m_dbms; }
  bool firstNumber(const CString& sql, const CDbParams& params, LONG& id) {
    auto cursor = query(sql, params);
    if (!cursor) return false;
    if (!cursor->Next()) {
      setError(source(), cursor->Failed() ? static_cast<COdbcCursor&>(*cursor).Message() : CString(u"no ID came back"));
      return false;
    }
    const std::vector<CString> columns = cursor->Columns();
    const CDbValue value = cursor->Get(ToUtf8(columns.front().str()).c_str());
    if (auto* number = std::get_if<int64_t>(&value)) id = static_cast<LONG>(*number);
    else if (auto* text = std::get_if<CString>(&value)) id = static_cast<LONG>(std::stol(ToUtf8(text->str())));
    else return false;
    while (cursor->Next()) {
    }
    return true;
  }

  SQLHENV m_env;
  SQLHDBC m_dbc;
  CString m_dbms, m_quote, m_login;
};

}  // namespace

CString BraceOdbcValue(const CString& value) {
  CString braced = value;
  braced.Replace(u"}", u"}}");
  return u"{" + braced + u"}";
}

CString QuoteOdbcValue(const CString& value) {
  const std::u16string& text = value.str();
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  const bool plain = text.find_first_of(u";{}") == std::u16string::npos && (text.empty() || (!blank(text.front()) && !blank(text.back())));
  return plain ? value : BraceOdbcValue(value);
}

std::vector<CString> ListOdbcDrivers() {
  std::vector<CString> drivers;
  SQLHENV env = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return drivers;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLWCHAR name[512], attributes[2048];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       Ok(SQLDriversW(env, direction, name, 512, &nameLength, attributes, 2048, &attributesLength));
       direction = SQL_FETCH_NEXT)
    drivers.emplace_back(reinterpret_cast<const WCHAR*>(name));
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return drivers;
}

std::unique_ptr<IDbBackend> OpenOdbcBackend(const CString& connection, const CString& password, CDbError& error) {
  SQLHENV env = nullptr;
  SQLHDBC dbc = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
      !Ok(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
      !Ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    error = {u"ODBC", u"the ODBC driver manager cannot be used"};
    if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
    return nullptr;
  }
  // A password given apart is added as its own attribute, braced so that no character of it
  // can start another attribute.
  CString text = connection;
  if (!password.IsEmpty()) text += u";PWD=" + BraceOdbcValue(password);
  SQLWCHAR out[1024];
  SQLSMALLINT length = 0;
  const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(W(text)), SQL_NTS, out, 1024, &length, SQL_DRIVER_NOPROMPT);
  if (!Ok(rc)) {
    error = {u"ODBC", Diagnostics(SQL_HANDLE_DBC, dbc)};
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return nullptr;
  }
  return std::make_unique<COdbcBackend>(env, dbc);
}

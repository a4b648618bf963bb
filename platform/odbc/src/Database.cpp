#include "platform/Database.h"

#include "OdbcHeaders.h"

#include <mutex>

static_assert(sizeof(SQLWCHAR) == sizeof(WCHAR), "ODBC texts are UTF-16");

namespace {

// A value longer than this is cut: no column of a chart's source needs more.
constexpr SQLLEN kLargestValue = 16 << 20;

bool Ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

SQLWCHAR* W(const CString& text) { return reinterpret_cast<SQLWCHAR*>(const_cast<WCHAR*>(text.GetString())); }

// One ODBC 3 environment for the process, made on first use.
SQLHENV Environment() {
  static SQLHENV env = nullptr;
  static std::once_flag made;
  std::call_once(made, [] {
    if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) env = nullptr;
    else SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  });
  return env;
}

CString Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  CString text;
  SQLWCHAR state[6], message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  for (SQLSMALLINT record = 1;
       handle && Ok(SQLGetDiagRecW(type, handle, record, state, &native, message, 1024, &length)); ++record) {
    if (!text.IsEmpty()) text += u"; ";
    text += CString(reinterpret_cast<const WCHAR*>(state), 5) + u" " + CString(reinterpret_cast<const WCHAR*>(message));
  }
  return text.IsEmpty() ? CString(u"unknown ODBC error") : text;
}

}  // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase() { Close(); }

short CDatabase::DriverConnect(const CString& connect, CString& completed) {
  FreeConnection();
  SQLHENV env = Environment();
  SQLHDBC dbc = nullptr;
  if (!env || !Ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return SQL_ERROR;
  m_hdbc = dbc;
  SQLWCHAR out[1024] = {};
  SQLSMALLINT length = 0;
  // No driver shows a prompt here: what is missing stays missing and the driver says so.
  const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, W(connect), SQL_NTS, out, 1024, &length, SQL_DRIVER_NOPROMPT);
  if (Ok(rc)) completed = CString(reinterpret_cast<const WCHAR*>(out));
  return rc;
}

bool CDatabase::OpenEx(const CString& connect, DWORD options) {
  m_bUpdatable = (options & openReadOnly) == 0;
  m_strConnect = connect;
  CString completed;
  const short rc = DriverConnect(connect, completed);
  if (rc == SQL_NO_DATA) {
    FreeConnection();
    return false;
  }
  if (!Ok(rc)) ThrowDBException(rc);
  m_strConnect = u"ODBC;" + completed;
  return true;
}

void CDatabase::ExecuteSQL(const CString& sql) {
  if (!m_hdbc) throw CDBException(SQL_ERROR, u"the database is not open");
  SQLHSTMT stmt = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt))) ThrowDBException(SQL_ERROR);
  const SQLRETURN rc = SQLExecDirectW(stmt, W(sql), SQL_NTS);
  if (!Ok(rc) && rc != SQL_NO_DATA) {
    CDBException failure(rc, Diagnostics(SQL_HANDLE_STMT, stmt));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    throw failure;
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

void CDatabase::Close() {
  if (m_hdbc) SQLDisconnect(m_hdbc);
  FreeConnection();
}

void CDatabase::FreeConnection() {
  if (m_hdbc) SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
  m_hdbc = nullptr;
}

CString CDatabase::GetIdentifierQuoteChar() const {
  SQLWCHAR text[16] = {};
  SQLSMALLINT length = 0;
  if (!m_hdbc || !Ok(SQLGetInfoW(m_hdbc, SQL_IDENTIFIER_QUOTE_CHAR, text, sizeof text, &length))) return {};
  return CString(reinterpret_cast<const WCHAR*>(text)).Trim();
}

void CDatabase::ThrowDBException(short retCode, void* statement) {
  CDBException failure(retCode, statement ? Diagnostics(SQL_HANDLE_STMT, statement) : Diagnostics(SQL_HANDLE_DBC, m_hdbc));
  if (!statement) FreeConnection();
  throw failure;
}

CRecordset::~CRecordset() { Close(); }

void CRecordset::Begin() {
  Close();
  if (!m_database || !m_database->IsOpen()) throw CDBException(SQL_ERROR, u"the database is not open");
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, m_database->GetHandle(), &m_hstmt))) {
    m_hstmt = nullptr;
    throw CDBException(SQL_ERROR, Diagnostics(SQL_HANDLE_DBC, m_database->GetHandle()));
  }
}

void CRecordset::Open(UINT, const CString& sql, DWORD) {
  Begin();
  const SQLRETURN rc = SQLExecDirectW(m_hstmt, W(sql), SQL_NTS);
  if (!Ok(rc)) Fail(rc);
  Describe();
  Fetch();
}

void CRecordset::OpenTables(const CString& types) {
  Begin();
  const SQLRETURN rc = SQLTablesW(m_hstmt, nullptr, 0, nullptr, 0, nullptr, 0, W(types), SQL_NTS);
  if (!Ok(rc)) Fail(rc);
  Describe();
  Fetch();
}

void CRecordset::Describe() {
  SQLSMALLINT count = 0;
  SQLNumResultCols(m_hstmt, &count);
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    const SQLRETURN described = SQLDescribeColW(m_hstmt, i, name, 256, &length, &type, &size, &digits, &nullable);
    if (!Ok(described)) Fail(described);
    m_fields.push_back({CString(reinterpret_cast<const WCHAR*>(name)), type, size, digits, nullable});
  }
}

void CRecordset::MoveNext() {
  if (m_eof) throw CDBException(SQL_ERROR, u"no row to move from");
  Fetch();
}

void CRecordset::Fetch() {
  const SQLRETURN rc = m_fields.empty() ? SQLRETURN(SQL_NO_DATA) : SQLFetch(m_hstmt);
  if (rc == SQL_NO_DATA) m_eof = true;
  else if (Ok(rc)) m_eof = false;
  else Fail(rc);
}

void CRecordset::Close() {
  if (m_hstmt) SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
  m_hstmt = nullptr;
  m_eof = true;
  m_fields.clear();
}

void CRecordset::Fail(short retCode) { throw CDBException(retCode, Diagnostics(SQL_HANDLE_STMT, m_hstmt)); }

void CRecordset::GetODBCFieldInfo(short index, CODBCFieldInfo& info) const {
  if (index < 0 || index >= GetODBCFieldCount()) throw CDBException(SQL_ERROR, u"no such column");
  info = m_fields[size_t(index)];
}

short CRecordset::GetDefaultFieldType(short sqlType) {
  switch (sqlType) {
    case SQL_BIT: return SQL_C_BIT;
    case SQL_TINYINT: return SQL_C_UTINYINT;
    case SQL_SMALLINT: return SQL_C_SSHORT;
    case SQL_INTEGER: return SQL_C_SLONG;
    case SQL_REAL: return SQL_C_FLOAT;
    case SQL_FLOAT: case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TYPE_TIMESTAMP:
      return SQL_C_TYPE_TIMESTAMP;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: return SQL_C_BINARY;
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR: return SQL_C_WCHAR;
    // Numeric, decimal and 8-byte integers come as text, and so does everything else.
    default: return SQL_C_CHAR;
  }
}

namespace {

// Character or byte data in pieces, up to the largest value; false for a null.
template <class Unit>
bool ReadPieces(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, std::vector<Unit>& data, SQLRETURN& failed) {
  Unit piece[4096];
  const SQLLEN terminator = type == SQL_C_BINARY ? 0 : 1;
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt, column, type, piece, sizeof piece, &indicator);
    if (rc == SQL_NO_DATA) return true;
    if (!Ok(rc)) {
      failed = rc;
      return false;
    }
    if (indicator == SQL_NULL_DATA) return false;
    const SQLLEN room = SQLLEN(sizeof piece / sizeof(Unit)) - terminator;
    const SQLLEN got = indicator == SQL_NO_TOTAL || indicator / SQLLEN(sizeof(Unit)) > room ? room : indicator / SQLLEN(sizeof(Unit));
    data.insert(data.end(), piece, piece + got);
    if (rc == SQL_SUCCESS || SQLLEN(data.size() * sizeof(Unit)) >= kLargestValue) return true;
  }
}

}  // namespace

void CRecordset::GetFieldValue(short index, CDBVariant& value, short fetchType) {
  value.Clear();
  if (m_eof || index < 0 || index >= GetODBCFieldCount()) throw CDBException(SQL_ERROR, u"no such column in the row");
  const SQLUSMALLINT column = SQLUSMALLINT(index + 1);
  if (fetchType == 0) fetchType = GetDefaultFieldType(m_fields[size_t(index)].m_nSQLType);
  SQLLEN indicator = 0;
  SQLRETURN rc = SQL_SUCCESS;
  auto fixed = [&](SQLSMALLINT type, void* target, SQLLEN size, DWORD kind) {
    rc = SQLGetData(m_hstmt, column, type, target, size, &indicator);
    if (Ok(rc)) value.m_dwType = indicator == SQL_NULL_DATA ? DBVT_NULL : kind;
  };
  switch (fetchType) {
    case SQL_C_BIT: {
      unsigned char bit = 0;
      fixed(SQL_C_BIT, &bit, 1, DBVT_BOOL);
      value.m_boolVal = bit != 0;
      break;
    }
    case SQL_C_UTINYINT: case SQL_C_STINYINT: case SQL_C_TINYINT: fixed(SQL_C_UTINYINT, &value.m_chVal, 1, DBVT_UCHAR); break;
    case SQL_C_SSHORT: case SQL_C_SHORT: fixed(SQL_C_SSHORT, &value.m_iVal, sizeof value.m_iVal, DBVT_SHORT); break;
    case SQL_C_SLONG: case SQL_C_LONG: fixed(SQL_C_SLONG, &value.m_lVal, sizeof value.m_lVal, DBVT_LONG); break;
    case SQL_C_FLOAT: fixed(SQL_C_FLOAT, &value.m_fltVal, sizeof value.m_fltVal, DBVT_SINGLE); break;
    case SQL_C_DOUBLE: fixed(SQL_C_DOUBLE, &value.m_dblVal, sizeof value.m_dblVal, DBVT_DOUBLE); break;
    case SQL_C_TYPE_TIMESTAMP: case SQL_C_TIMESTAMP: case SQL_C_TYPE_DATE: case SQL_C_DATE: {
      SQL_TIMESTAMP_STRUCT stamp {};
      fixed(SQL_C_TYPE_TIMESTAMP, &stamp, sizeof stamp, DBVT_DATE);
      value.m_date = {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second, stamp.fraction};
      break;
    }
    case SQL_C_BINARY:
      if (ReadPieces(m_hstmt, column, SQL_C_BINARY, value.m_binary, rc)) value.m_dwType = DBVT_BINARY;
      break;
    default: {
      std::vector<WCHAR> text;
      if (ReadPieces(m_hstmt, column, SQL_C_WCHAR, text, rc)) {
        value.m_dwType = DBVT_WSTRING;
        value.m_strVal = CString(std::u16string(text.begin(), text.end()));
      }
    }
  }
  if (!Ok(rc)) Fail(rc);
}

void CRecordset::GetFieldValue(short index, CString& value) {
  CDBVariant read;
  GetFieldValue(index, read, SQL_C_WCHAR);
  value = read.m_strVal;
}

namespace {

// Walks one of the driver manager's lists, first entry first; false with the diagnostics when it
// fails before its end.
template <class Next>
bool ListEntries(SQLUSMALLINT first, CString& error, Next next) {
  SQLHENV env = Environment();
  if (!env) {
    error = u"the ODBC driver manager cannot be used";
    return false;
  }
  SQLRETURN rc = next(env, first);
  for (; Ok(rc); rc = next(env, SQL_FETCH_NEXT)) {
  }
  if (rc == SQL_NO_DATA) return true;
  error = Diagnostics(SQL_HANDLE_ENV, env);
  return false;
}

}  // namespace

bool ListOdbcDataSources(bool system, std::vector<COdbcDataSource>& sources, CString& error) {
  return ListEntries(system ? SQL_FETCH_FIRST_SYSTEM : SQL_FETCH_FIRST_USER, error, [&](SQLHENV env, SQLUSMALLINT direction) {
    SQLWCHAR name[4096], driver[4096];
    SQLSMALLINT nameLength = 0, driverLength = 0;
    const SQLRETURN rc = SQLDataSourcesW(env, direction, name, 4096, &nameLength, driver, 4096, &driverLength);
    if (Ok(rc)) sources.push_back({CString(reinterpret_cast<const WCHAR*>(name)), CString(reinterpret_cast<const WCHAR*>(driver))});
    return rc;
  });
}

bool ListOdbcDrivers(std::vector<CString>& drivers, CString& error) {
  return ListEntries(SQL_FETCH_FIRST, error, [&](SQLHENV env, SQLUSMALLINT direction) {
    SQLWCHAR description[4096], attributes[4096];
    SQLSMALLINT descriptionLength = 0, attributesLength = 0;
    const SQLRETURN rc = SQLDriversW(env, direction, description, 4096, &descriptionLength, attributes, 4096, &attributesLength);
    if (Ok(rc)) drivers.emplace_back(reinterpret_cast<const WCHAR*>(description));
    return rc;
  });
}

#pragma once
// The class library's ODBC classes over unixODBC: a connection (CDatabase), a forward-only result
// (CRecordset) read column by column into a CDBVariant, and CDBException for every failure, with
// the driver's diagnostics as its text. Texts travel as 16-bit SQLWCHAR.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

// ODBC's C type codes of character data, narrow and wide.
namespace odbctype {
constexpr short kChar = 1, kWideChar = -8;
}

class CDBException {
public:
  CDBException(short retCode, CString error) : m_nRetCode(retCode), m_strError(std::move(error)) {}
  short m_nRetCode;
  // "state text" for each diagnostic record, joined with "; ".
  CString m_strError;
};

struct CODBCFieldInfo {
  CString m_strName;
  short m_nSQLType = 0;
  uint64_t m_nPrecision = 0;
  short m_nScale = 0;
  short m_nNullability = 0;
};

struct DBTIMESTAMP {
  short year = 0;
  unsigned short month = 0, day = 0, hour = 0, minute = 0, second = 0;
  uint32_t fraction = 0;
};

enum : DWORD {
  DBVT_NULL = 0,
  DBVT_BOOL = 1,
  DBVT_UCHAR = 2,
  DBVT_SHORT = 3,
  DBVT_LONG = 4,
  DBVT_SINGLE = 5,
  DBVT_DOUBLE = 6,
  DBVT_DATE = 7,
  DBVT_STRING = 8,
  DBVT_BINARY = 9,
  DBVT_ASTRING = 10,
  DBVT_WSTRING = 11,
};

// One value as read; the member of m_dwType holds it.
class CDBVariant {
public:
  void Clear() { *this = CDBVariant(); }

  DWORD m_dwType = DBVT_NULL;
  bool m_boolVal = false;
  unsigned char m_chVal = 0;
  short m_iVal = 0;
  int32_t m_lVal = 0;
  float m_fltVal = 0;
  double m_dblVal = 0;
  DBTIMESTAMP m_date;
  CString m_strVal;
  std::vector<uint8_t> m_binary;
};

class CDatabase {
public:
  enum { openReadOnly = 2, noOdbcDialog = 8, forceOdbcDialog = 16 };

  CDatabase();
  virtual ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Connects with the completed attributes never prompted for; false only when the driver
  // answers that nothing was connected without an error.
  virtual bool OpenEx(const CString& connect, DWORD options = 0);
  bool IsOpen() const { return m_hdbc != nullptr; }
  // Runs one statement, discarding any result.
  void ExecuteSQL(const CString& sql);
  void Close();
  // "ODBC;" followed by the driver's completed connection string, once connected.
  const CString& GetConnect() const { return m_strConnect; }
  // The driver's identifier quote character; empty when it quotes none.
  CString GetIdentifierQuoteChar() const;
  void* GetHandle() const { return m_hdbc; }

protected:
  // Connects with the driver manager's driver-connect call; answers its return code and fills
  // `completed`. Throws nothing: the caller decides.
  short DriverConnect(const CString& connect, CString& completed);
  // The connection's diagnostics for a failed call.
  [[noreturn]] void ThrowDBException(short retCode, void* statement = nullptr);
  void FreeConnection();

  CString m_strConnect;
  void* m_hdbc = nullptr;
  bool m_bUpdatable = true;
};

class CRecordset {
public:
  enum { forwardOnly = 3 };

  explicit CRecordset(CDatabase* database) : m_database(database) {}
  ~CRecordset();
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  // Runs the statement and moves to its first row.
  void Open(UINT type, const CString& sql, DWORD options = 0);
  // The catalogue's tables of the ","-separated types, one row each: the name in column 2, the
  // type in column 3.
  void OpenTables(const CString& types);
  bool IsOpen() const { return m_hstmt != nullptr; }
  bool IsEOF() const { return m_eof; }
  void MoveNext();
  void Close();
  short GetODBCFieldCount() const { return static_cast<short>(m_fields.size()); }
  void GetODBCFieldInfo(short index, CODBCFieldInfo& info) const;
  // A column of the current row, once each and in ascending order. A fetch type of 0 takes the
  // column's default type.
  void GetFieldValue(short index, CDBVariant& value, short fetchType = 0);
  void GetFieldValue(short index, CString& value);
  // The C type the column of that SQL type is read in by default.
  static short GetDefaultFieldType(short sqlType);

private:
  [[noreturn]] void Fail(short retCode);
  void Begin();
  void Describe();
  void Fetch();

  CDatabase* m_database;
  void* m_hstmt = nullptr;
  bool m_eof = true;
  std::vector<CODBCFieldInfo> m_fields;
};

// The driver manager's data sources, system or user ones, as name and driver; false, with the
// diagnostics in `error`, when it cannot list them.
struct COdbcDataSource {
  CString name;
  CString driver;
};
bool ListOdbcDataSources(bool system, std::vector<COdbcDataSource>& sources, CString& error);
// The installed drivers' names.
bool ListOdbcDrivers(std::vector<CString>& drivers, CString& error);

// User data sources through the driver manager's installer: one is added with its driver and its
// "key=value" attributes (false with the installer's text in `error`), its stored values are read
// back by key, and it is removed.
bool AddOdbcUserDataSource(const CString& driver, const CString& name, const std::vector<CString>& attributes,
                           CString& error);
bool ReadOdbcUserDataSource(const CString& name, std::map<CString, CString>& values);
void RemoveOdbcUserDataSource(const CString& name);
// The driver's configuration of a data source through its set-up library; false with the
// installer's first message in `error` (a request that failed or was cancelled without one counts
// as done).
bool ConfigureOdbcDataSource(bool system, const CString& driver, const CString& name, CString& error);
// A new data source through the driver manager's own dialog; false with the reason in `error`.
bool CreateOdbcDataSource(CString& error);

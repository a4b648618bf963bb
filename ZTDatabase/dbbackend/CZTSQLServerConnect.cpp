#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "ZTDatabase/SQLServerConnect.h"
#include "dbbackend/IDbBackend.h"
#include "dbmanager/CZTDbMgr.h"
#include "platform/OleDb.h"

namespace {

bool Contains(const CString& text, const WCHAR* part) {
  CString lower = text, wanted = part;
  lower.MakeLower();
  wanted.MakeLower();
  return lower.Find(wanted) >= 0;
}

CString Text(const CDbValue& value) {
  if (const auto* text = std::get_if<CString>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return FromUtf8(std::to_string(*number));
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", *real);
    return FromUtf8(buffer);
  }
  if (const auto* date = std::get_if<CDbDate>(&value)) return FormatDbDate(date->value);
  return {};
}

CString Get(const IDbRow& row, const char* column) { return Text(row.Get(column)); }

class CZTSQLServerConnect : public ISQLServerConnect {
public:
  CZTSQLServerConnect(std::unique_ptr<IDbBackend> backend, bool trusted, bool oleDb)
      : m_backend(std::move(backend)), m_bTrusted(trusted), m_bOleDb(oleDb) {}

  void Release() override { delete this; }
  CString GetDatabase() override { return m_strDatabase; }
  bool IsTrustedConnection() override { return m_bTrusted; }

  bool GetColumnNames(const CString& table, std::vector<CString>& columns) override {
    if (!ListColumns(table)) {
      CZTDbMgr::DbErrorMsg(m_backend->lastError());
      return false;
    }
    columns = m_arrColumns;
    return true;
  }

  void FillDatabaseList(std::vector<CString>* databases) override {
    if (!databases) return;
    auto cursor = m_backend->catalogs();
    while (cursor && cursor->Next()) databases->push_back(Get(*cursor, "TABLE_CAT"));
    // An OLE DB source need not know of databases.
    if ((!cursor || cursor->Failed()) && !m_bOleDb) CZTDbMgr::DbErrorMsg(m_backend->lastError());
  }

  bool FillTablePreview(CTablePreview* preview, const CString& table, const CString&, long maxRows) override {
    if (!preview) return false;
    *preview = {};
    if (!ListColumns(table) || m_arrColumns.empty() || (!m_strDatabase.IsEmpty() && !m_backend->useDatabase(m_strDatabase)))
      return Failed();
    preview->columns = m_arrColumns;
    CString sql = u"SELECT ";
    for (size_t i = 0; i < m_arrColumns.size(); ++i) sql += (i ? u", " : u"") + m_backend->quoteIdent(m_arrColumns[i]);
    sql += u" FROM " + m_backend->quoteIdent(table);
    auto cursor = m_backend->query(sql, {});
    if (!cursor) return Failed();
    const std::vector<CString> names = cursor->Columns();
    while ((maxRows < 0 || long(preview->rows.size()) < std::max(maxRows, 1L)) && cursor->Next()) {
      std::vector<CString>& row = preview->rows.emplace_back();
      for (const CString& name : names) row.push_back(Get(*cursor, ToUtf8(name.str()).c_str()));
    }
    if (cursor->Failed()) return Failed();
    return true;
  }

  bool SelectDatabase(const WCHAR* database, std::vector<CServerTable>* list, std::vector<CString>* tables) override {
    m_strDatabase = database ? database : u"";
    if (!list && !tables) {
      if (!m_backend->useDatabase(m_strDatabase)) CZTDbMgr::DbErrorMsg(m_backend->lastError());
      return false;
    }
    if (!m_strDatabase.IsEmpty() && !m_backend->useDatabase(m_strDatabase)) return false;
    for (const WCHAR* type : {u"TABLE", u"VIEW"}) {
      auto cursor = m_backend->tables(type);
      if (!cursor) return false;
      while (cursor->Next()) {
        const CString name = Get(*cursor, "TABLE_NAME");
        if (list) list->push_back({name, Get(*cursor, "TABLE_TYPE")});
        if (tables) tables->push_back(name);
      }
      if (cursor->Failed()) return false;
    }
    return true;
  }

private:
  ~CZTSQLServerConnect() override = default;

  // The table's columns, those of a table of another name left out.
  bool ListColumns(const CString& table) {
    m_arrColumns.clear();
    auto cursor = m_backend->columns(table);
    if (!cursor) return false;
    while (cursor->Next())
      if (Get(*cursor, "TABLE_NAME").CompareNoCase(table) == 0) m_arrColumns.push_back(Get(*cursor, "COLUMN_NAME"));
    return !cursor->Failed();
  }
  bool Failed() {
    CZTDbMgr::DbErrorMsg(m_backend->lastError());
    return false;
  }

  std::unique_ptr<IDbBackend> m_backend;
  CString m_strDatabase;
  bool m_bTrusted;
  bool m_bOleDb;
  std::vector<CString> m_arrColumns;
};

ISQLServerConnect* Open(const CString& connection, const WCHAR* password, bool trusted, bool oleDb) {
  CDbError error;
  auto backend = OpenOdbcBackend(connection, password ? password : u"", error);
  if (!backend) {
    CZTDbMgr::DbErrorMsg(error);
    return nullptr;
  }
  return new CZTSQLServerConnect(std::move(backend), trusted, oleDb);
}

}  // namespace

CString ChooseSqlServerDriver(const std::vector<CString>& drivers) {
  for (const WCHAR* name : {u"SQL Server", u"FreeTDS"})
    for (const CString& driver : drivers)
      if (Contains(driver, name)) return driver;
  return {};
}

CString SqlServerConnectionText(const CString& driver, const CString& server, const CString& user, bool trusted) {
  CString text = u"DRIVER=" + BraceOdbcValue(driver) + u";SERVER=" + QuoteOdbcValue(server);
  return text + (trusted ? CString(u";Trusted_Connection=yes") : u";UID=" + QuoteOdbcValue(user));
}

CString OleDbConnectionText(const CString& connection, const CString& user) {
  if (user.IsEmpty()) return connection;
  CString text = connection;
  while (!text.IsEmpty() && text[text.GetLength() - 1] == u';') text = text.Left(text.GetLength() - 1);
  return text + u";UID=" + QuoteOdbcValue(user);
}

ISQLServerConnect* g_fnCreateISQLServerConnect(const WCHAR* server, const WCHAR* user, const WCHAR* password, bool trusted) {
  const CString driver = ChooseSqlServerDriver(ListOdbcDrivers());
  if (driver.IsEmpty()) {
    CZTDbMgr::DbErrorMsg({u"ODBC", u"no SQL Server driver is installed"});
    return nullptr;
  }
  return Open(SqlServerConnectionText(driver, server ? server : u"", user ? user : u"", trusted), trusted ? u"" : password,
              trusted, false);
}

ISQLServerConnect* g_fnCreateIOLEDBConnect(const WCHAR* connection, const WCHAR* user, const WCHAR* password) {
  const CString text = connection ? connection : u"";
  CString odbc, error;
  if (!OleDbToOdbc(text, ChooseSqlServerDriver(ListOdbcDrivers()), odbc, error)) {
    CZTDbMgr::DbErrorMsg({u"OLE DB", error});
    return nullptr;
  }
  return Open(OleDbConnectionText(odbc, user ? user : u""), password, false, true);
}

#pragma once
// The server connection helper of the connection wizard: one connection to a SQL Server or to
// any source named by a connection text, through ODBC, and its databases, tables, views, columns
// and first rows. The wizard shows the lists; the helper hands them over as plain records.
// Errors are shown with the settings database's error message.
#include <vector>

#include "platform/CString.h"

// A table or view of the chosen database: its name and its type text ("TABLE", "VIEW").
struct CServerTable {
  CString name;
  CString type;
};

// A table's first rows: its column names, then each row's texts (a null as the empty text).
struct CTablePreview {
  std::vector<CString> columns;
  std::vector<std::vector<CString>> rows;
};

class ISQLServerConnect {
public:
  // Closes the connection and deletes the helper.
  virtual void Release() = 0;
  // Empty until one is chosen.
  virtual CString GetDatabase() = 0;
  virtual bool IsTrustedConnection() = 0;
  virtual bool GetColumnNames(const CString& table, std::vector<CString>& columns) = 0;
  // Nothing for a null list.
  virtual void FillDatabaseList(std::vector<CString>* databases) = 0;
  // False for a null preview. At most maxRows rows, the first always; a negative limit reads all.
  virtual bool FillTablePreview(CTablePreview* preview, const CString& table, const CString& tableType, long maxRows) = 0;
  // Makes the database the current one and lists its tables, then its views, into either list;
  // with neither it only makes it current and answers false.
  virtual bool SelectDatabase(const WCHAR* database, std::vector<CServerTable>* list, std::vector<CString>* tables) = 0;

protected:
  virtual ~ISQLServerConnect() = default;
};

// A SQL Server through the first SQL Server driver installed; null when it could not be opened
// (the error has been shown).
ISQLServerConnect* g_fnCreateISQLServerConnect(const WCHAR* server, const WCHAR* user, const WCHAR* password, bool trusted);
// Any source the connection text names: an OLE DB text with an ODBC form (a SQL Server provider,
// MSDASQL) or an ODBC connection string; null as above, also for a provider without that form.
ISQLServerConnect* g_fnCreateIOLEDBConnect(const WCHAR* connection, const WCHAR* user, const WCHAR* password);

// The connection texts, without the password, which goes to the driver apart. A value that holds
// a ";" or a brace is braced, so that it cannot add attributes.
CString SqlServerConnectionText(const CString& driver, const CString& server, const CString& user, bool trusted);
CString OleDbConnectionText(const CString& connection, const CString& user);
// The driver of those installed that speaks to SQL Server: the first naming "SQL Server", else the
// first naming FreeTDS; empty when there is none.
CString ChooseSqlServerDriver(const std::vector<CString>& drivers);

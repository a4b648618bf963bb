#pragma once
// What the connection wizard's pages choose, for every kind of database source: the connection,
// the table, the columns and their roles, and the four query files, and how a connection file's
// SCHEMA section and its query files hold them.
#include <map>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

namespace dbadapter {
class CIniFile;
}
class CListCtrl;
class CWnd;
class ISQLServerConnect;

// A table list entry's type; other types show as "UNKNOWN".
enum EDataType : int { kDataTable = 0, kDataView = 1, kDataSystemTable = 2 };

struct CTableList {
  std::vector<CString> names;
  std::vector<int> types;
};

// A data source: its name, its driver's name, and whether it is a system one.
struct DSNData {
  CString name;
  CString description;
  bool m_bSystem = false;
};

class ZT5WIZARD_API ICommonConnectionWizardData {
public:
  // The four queries, by index everywhere.
  enum { kPreImport = 0, kPostImport = 1, kFieldsQuery = 2, kDataQuery = 3, kQueryCount = 4 };

  ICommonConnectionWizardData();
  virtual ~ICommonConnectionWizardData();

  virtual CString BuildDefaultQuery(const CString& table) = 0;
  virtual CString GetFileExtension() = 0;
  virtual bool IsClientAvailable() = 0;
  virtual bool LoadTables() = 0;
  virtual bool LoadColumns() = 0;
  virtual bool ExecuteQuery(int index) = 0;
  virtual void BuildConnectString(CString& text) = 0;
  virtual void ParseConnectString(const CString& text) = 0;
  // Lets the driver complete the connection; true on success.
  virtual bool ConnectThroughTemporaryDsn() = 0;
  // Opens once; `openResult` receives the open's answer (-1 before it).
  virtual bool Connect(int* openResult = nullptr) = 0;
  // The main data query's rows, at most `limit` (all for -1), into a report-view list.
  virtual bool FillPreview(CListCtrl& list, int limit) = 0;
  virtual bool ListDrivers(std::vector<CString>& drivers) = 0;
  virtual bool ListDataSources(std::vector<DSNData>& sources) = 0;
  // The driver's configuration of that data source; false with m_strError when it failed.
  virtual bool ConfigureDataSource(CWnd* owner, const DSNData& entry) = 0;
  // The system's way to make a new data source; true when one was made.
  virtual bool CreateDataSource(CWnd* owner) = 0;
  virtual bool SaveConnectionFile(CString& path, bool askOverwrite) = 0;
  virtual void SelectDataSource(const DSNData& entry);
  virtual void SelectDriver(const CString& driver);
  virtual void SetCatalog(const CString& catalog) { m_strCatalog = catalog; }
  // The server kinds' connection; the others have none.
  virtual ISQLServerConnect* GetServerConnection() { return nullptr; }
  virtual bool ConnectSqlServer(bool /*windowsAuthentication*/) { return false; }
  virtual bool ConnectOleDb() { return false; }
  virtual void Disconnect() {}

  // The path up to and including its last separator.
  static CString StripFileName(const CString& path);
  // The query folder and the connection file's folder from the file's path (the documents
  // folder for a new file); empty query file names get their defaults.
  void InitFolders(const CString& path);
  bool SetQueryFileName(int index, const CString& name);
  bool SetQueryFolder(const CString& path);
  // From `path`, or the query folder and the index's file name.
  bool LoadQueryFile(int index, const CString& path = {});
  void ReadSchema(const dbadapter::CIniFile& file);
  // The SCHEMA section and the query files; false, with nothing more written, when a query file
  // cannot be written or its folder is not there and may not be made.
  bool WriteSchema(dbadapter::CIniFile& file);
  // The save dialog in the path's folder with its name, for a connection file of the kind or a
  // query file: true, with the path replaced, when the user chose one.
  bool BrowseSaveFile(CString& path, bool queryFile = false);
  CString MakeDefaultFileName();
  bool GetDataSource(DSNData& entry) const;
  // A new table gets its default query; the same name keeps the user's query.
  void SetTable(const CString& name);
  void IncludeColumn(int index, bool include);

  CString m_strError;
  CString m_strFolder;
  CString m_strTable;
  CString m_strTableType;
  CString m_strDataSource;
  CString m_strDriver;
  CString m_strUser;
  CString m_strPassword;
  CString m_strServer;
  std::vector<CString> m_arrFieldsToImport;
  CTableList m_tables;
  std::vector<CString> m_arrColumns;
  CString m_strFldPosition;
  CString m_strFldReportsTo;
  CString m_strNamePart2, m_strNamePart1, m_strNamePart3;
  CString m_strQueryFolder;
  CString m_strQueryFile[kQueryCount];
  CString m_strQueryText[kQueryCount];
  // Lower-case column name to its date format.
  std::map<CString, CString> m_mapTimeFormats;
  bool m_bAskLogin = false;
  CString m_strCatalog;
  // Owned by the SQL Server and OLE DB kind only.
  ISQLServerConnect* m_pServerConnection = nullptr;
};

ZT5WIZARD_API bool IsTrueText(const CString& text);
// "name(format),name(format)" into lower-case names and formats.
ZT5WIZARD_API void ParseTimeFormats(const CString& text, std::map<CString, CString>& formats);
// Each ","-separated item, trimmed; empty items are left out.
ZT5WIZARD_API void SplitCommaList(const CString& text, std::vector<CString>& items);

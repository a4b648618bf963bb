#pragma once
// The SQL Server and OLE DB kinds of the connection wizard: one server connection for the
// databases, tables, columns and preview, and the ".sqlsrv" or ".oledb" file.
#include <vector>

#include "import/connection/ICommonConnectionWizardData.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class ZT5WIZARD_API CSQLWizardData : public ICommonConnectionWizardData {
public:
  CSQLWizardData();
  ~CSQLWizardData() override;
  CSQLWizardData(const CSQLWizardData&) = delete;
  CSQLWizardData& operator=(const CSQLWizardData&) = delete;

  // The name in brackets, a "]" inside doubled.
  CString BuildDefaultQuery(const CString& table) override;
  CString GetFileExtension() override { return m_bOleDb ? u".oledb" : u".sqlsrv"; }
  bool IsClientAvailable() override { return true; }
  // The tables come from the server connection.
  bool LoadTables() override { return true; }
  // The columns of m_strTable as the server connection lists them.
  bool LoadColumns() override;
  bool ExecuteQuery(int) override { return true; }
  void BuildConnectString(CString&) override {}
  void ParseConnectString(const CString&) override {}
  bool ConnectThroughTemporaryDsn() override { return true; }
  bool Connect(int* = nullptr) override { return true; }
  // The first rows of m_strTable through the server connection.
  bool FillPreview(CListCtrl& list, int limit) override;
  bool ListDrivers(std::vector<CString>&) override { return true; }
  bool ListDataSources(std::vector<DSNData>&) override { return true; }
  bool ConfigureDataSource(CWnd*, const DSNData&) override { return true; }
  bool CreateDataSource(CWnd*) override { return true; }
  // The login is kept only when it is not asked at import time, the password sealed (also one
  // typed into an OLE DB text, which is taken out of it). A name the user chooses instead comes
  // back in `path`.
  bool SaveConnectionFile(CString& path, bool askOverwrite) override;
  ISQLServerConnect* GetServerConnection() override { return m_pServerConnection; }
  // m_strServer names the server, or holds the whole OLE DB connection text.
  bool ConnectSqlServer(bool windowsAuthentication) override;
  bool ConnectOleDb() override;
  void Disconnect() override;

  bool m_bOleDb = false;
};

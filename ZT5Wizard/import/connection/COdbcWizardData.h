#pragma once
// The ODBC kind of the connection wizard: a data source or driver, the attributes the driver
// completes, the catalogue's tables and views, and the ".odbc" file.
#include <map>
#include <vector>

#include "import/connection/ICommonConnectionWizardData.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class CDatabase;
class CDBVariant;
class CListCtrl;

class ZT5WIZARD_API COdbcWizardData : public ICommonConnectionWizardData {
public:
  // Loads the connection file at `path` when there is one.
  explicit COdbcWizardData(const CString& path);

  // The name quoted with the driver's quote character (doubled inside).
  CString BuildDefaultQuery(const CString& table) override;
  CString GetFileExtension() override { return u".odbc"; }
  bool IsClientAvailable() override { return true; }
  bool LoadTables() override;
  bool LoadColumns() override;
  bool ExecuteQuery(int index) override;
  // Every value braced where it needs it, so that none can add an attribute; the driver only
  // without a data source.
  void BuildConnectString(CString& text) override;
  void ParseConnectString(const CString& text) override;
  bool Connect(int* openResult = nullptr) override;
  // The driver completes the attributes through a user data source made for the purpose, which
  // is removed again in every case; true when its values could be read back.
  bool ConnectThroughTemporaryDsn() override;
  // The main data query's first rows (all for -1): the columns to import under their display
  // names, then "Full Name" when name parts are set. The statements around the import run too.
  bool FillPreview(CListCtrl& list, int limit) override;
  // A preview cell: dates in the column's format (the locale's short date without one).
  static CString ValueText(const CDBVariant& value, const CString& dateFormat);
  bool ListDrivers(std::vector<CString>& drivers) override;
  // System data sources first, then the user's.
  bool ListDataSources(std::vector<DSNData>& sources) override;
  // Through the driver manager's installer and the driver's set-up library.
  bool ConfigureDataSource(CWnd* owner, const DSNData& entry) override;
  bool CreateDataSource(CWnd* owner) override;
  // The password is stored sealed, and only when no logon is asked at import time. A name the
  // user chooses instead (no folder, or not overwriting) comes back in `path`.
  bool SaveConnectionFile(CString& path, bool askOverwrite) override;
  void SelectDataSource(const DSNData& entry) override;
  void SelectDriver(const CString& driver) override;

  // Extra connection attributes, by key.
  std::map<CString, CString> m_mapAttributes;

private:
  // Opens without a prompt; false with m_strError set when it does not open.
  bool Open(CDatabase& database);
  // The statement of that index, when there is one.
  void Run(CDatabase& database, int index);

  // The driver's identifier quote character, learnt on connecting.
  CString m_strQuote = u"\"";
};

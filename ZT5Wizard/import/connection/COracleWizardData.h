#pragma once
// The Oracle kind of the connection wizard: the net service, the logon, the user's tables and
// views, the data statement's columns and first rows through the Oracle client, and the ".ora"
// file. Every statement run opens its own session and ends it again.
#include <memory>
#include <vector>

#include "import/connection/ICommonConnectionWizardData.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Oci.h"

// The rows of a result, one array of texts per row.
using CStringArrayPtrArray = std::vector<std::unique_ptr<std::vector<CString>>>;

class ZT5WIZARD_API COracleWizardData : public ICommonConnectionWizardData {
public:
  // A column's buffer is at least this wide and at most this wide, its terminating zero included.
  static constexpr int kMinColumnBuffer = 81, kMaxColumnBuffer = 64 * 1024;

  explicit COracleWizardData(const CString& path);
  ~COracleWizardData() override;
  COracleWizardData(const COracleWizardData&) = delete;
  COracleWizardData& operator=(const COracleWizardData&) = delete;

  // The name in double quotes when it holds a blank.
  CString BuildDefaultQuery(const CString& table) override;
  CString GetFileExtension() override { return u".ora"; }
  bool IsClientAvailable() override { return m_bClientOk; }
  // The user's tables, then views.
  bool LoadTables() override;
  // The pre-import statement, the data statement's columns, the post-import statement.
  bool LoadColumns() override;
  bool ExecuteQuery(int index) override;
  void BuildConnectString(CString&) override {}
  void ParseConnectString(const CString&) override {}
  bool ConnectThroughTemporaryDsn() override { return Connect(); }
  // Logs on and off.
  bool Connect(int* openResult = nullptr) override;
  bool FillPreview(CListCtrl& list, int limit) override;
  bool ListDrivers(std::vector<CString>&) override { return false; }
  bool ListDataSources(std::vector<DSNData>&) override { return false; }
  bool ConfigureDataSource(CWnd*, const DSNData&) override { return false; }
  bool CreateDataSource(CWnd*) override { return false; }
  // The password is stored sealed, and only when no logon is asked at import time.
  bool SaveConnectionFile(CString& path, bool askOverwrite) override;

  // One statement in a session of its own: its column names, and its rows up to the limit (-1 all,
  // 0 none). No statement only logs on and off. False with m_strError set.
  bool RunStatement(const CString& statement, std::vector<CString>& columns, CStringArrayPtrArray& rows, int limit);
  const oci::OciFunctions& Client() const { return m_oci; }

private:
  bool OpenEnvironment();
  void FreeEnvironment();
  CString GetErrorText();
  // Texts to and from the client in the character set NLS_LANG names.
  std::string ToClient(const CString& text) const;
  CString FromClient(const char* text) const;

  bool m_bClientOk = false;
  oci::OciFunctions m_oci;
  void* m_env = nullptr;
  void* m_error = nullptr;
  void* m_service = nullptr;
  void* m_statement = nullptr;
  oci::sb4 m_errorCode = 0;
  char m_errorText[1024] = {};
};

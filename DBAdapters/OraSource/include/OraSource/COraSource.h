#pragma once
// The Oracle adapter: it opens an ".ora" definition, logs on through the Oracle client with its
// CONNECT entries and hands the SCHEMA section to its import schema. The client is loaded by name
// when the adapter is built and unloaded with it.
#include "DBAdapters/DefinitionFile.h"
#include "framework/AdapterDmShell.h"
#include "framework/GenericAdapter.h"
#include "platform/CString.h"
#include "platform/Oci.h"
#include "ZTViewCtrl/HelpDlg.h"

// The Oracle client's fourteen calls, the binding the connection wizard uses too.
class COciLibrary : public oci::OciFunctions {
public:
  COciLibrary() { LoadClient(); }
};

// What a failed client call raises inside the adapter: its status and the error handle to read.
struct CXException {
  oci::sword status = 0;
  void* error = nullptr;
};

class COracleLoginDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 9;
  static constexpr int IDC_LOGIN = 1000, IDC_PASSWORD = 1001;

  explicit COracleLoginDlg(CWnd* parent = nullptr);

  CString m_login;
  CString m_password;

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class COraSource : public CGenericAdapter {
public:
  explicit COraSource(CImportManager* manager) : CGenericAdapter(manager) {}
  ~COraSource() override;

  CString GetKind() override { return u"ORA"; }
  // Reports that the client is missing when it is.
  bool IsClientAvailable() override;
  bool InitializeClient() override;
  bool ReleaseClient() override;
  bool OpenDefinition(const CString& source) override;
  void SetDefinitionValue(const CString& section, const CString& entry) override;
  // Logs on and off again; a refusal is reported with the client's text.
  bool TestConnection() override;
  CString GetSourcePath() override { return m_source; }
  bool Import() override;

  // The section's value for the key, in any case; empty when either is missing. A password the
  // wizard stored sealed comes out open.
  CString GetDefinitionValue(const CString& section, const CString& key) const;
  // A logon typed at open time goes into the CONNECT entries held in memory.
  void ApplyStoredLogon() { CGenericAdapter::ApplyStoredLogon(u"User", u"Password"); }
  // The CONNECT entries joined by ";" in file order, the password hidden.
  CString ShownConnection() const;
  // The definition's path as messages show it.
  CString ShownPath() const;
  const dbadapter::CIniFile& Definition() const { return m_definition; }

  COciLibrary& Client() { return m_client; }
  void* Environment() const { return m_env; }
  void* ErrorHandle() const { return m_error; }
  void* ServiceContext() const { return m_service; }
  // The logon puts its service context here.
  void** ServiceSlot() { return &m_service; }
  void* Statement() const { return m_statement; }
  // The first diagnostic of the error handle, at most size bytes read.
  CString ErrorText(oci::sb4& code, size_t size);

protected:
  // The login dialog; without a user the logon stored in the definition serves.
  bool AskLogon(CString& login, CString& password) override;

private:
  dbadapter::CIniFile m_definition;
  CString m_source;
  CString m_path;
  COciLibrary m_client;
  void* m_env = nullptr;
  void* m_error = nullptr;
  void* m_service = nullptr;
  void* m_statement = nullptr;
};

class COraSourceDmShell : public CAdapterDmShell, public COraSource {
public:
  explicit COraSourceDmShell(CImportManager* manager) : COraSource(manager) {}
  bool Open(const CString& source) override { return OpenAdapter(source, *this); }
  // A failed connection test ends the run.
  bool Run(bool import) override;
};

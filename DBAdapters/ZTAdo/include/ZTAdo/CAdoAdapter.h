#pragma once
// The ADO adapter of ".sqlsrv" and ".oledb" definitions. ADO stands on ODBC here: the CONNECT
// entries make an OLE DB connection text, which goes to the driver in its ODBC form (a SQL Server
// provider through the SQL Server driver, MSDASQL through its source); the SCHEMA section is
// imported as the ODBC adapter imports it.
#include "DBAdapters/DefinitionFile.h"
#include "framework/AdapterDmShell.h"
#include "framework/GenericAdapter.h"
#include "platform/CString.h"

class CAdoAdapter : public CGenericAdapter {
public:
  explicit CAdoAdapter(CImportManager* manager) : CGenericAdapter(manager) {}

  CString GetKind() override { return u"ADO"; }
  bool IsClientAvailable() override { return true; }
  bool InitializeClient() override { return true; }
  bool ReleaseClient() override { return true; }
  bool OpenDefinition(const CString& source) override;
  void SetDefinitionValue(const CString& section, const CString& entry) override;
  // A failure is shown as a database error; the run goes on, and the import reports its own.
  bool TestConnection() override;
  CString GetSourcePath() override { return m_source; }
  bool Import() override;

  // The value of the key in the section (keys without regard to case); empty when missing.
  CString GetDefinitionValue(const CString& section, const CString& key) const;
  // Every CONNECT entry as key=value, joined by ";"; a sealed value opened and quoted.
  CString OleDbConnectionText() const;
  // That text in its ODBC form; false with the reason in `error` for one without it.
  bool OdbcConnectionText(CString& odbc, CString& error) const;
  CString DefinitionPath() const;
  const dbadapter::CIniFile& Definition() const { return m_definition; }

protected:
  // No dialog in a run without a user: the logon stored in the definition serves, or the run fails
  // with its reason on stderr.
  bool AskLogon(CString& login, CString& password) override;
  void ApplyAdoLogon() { ApplyStoredLogon(LogonKey(u"UserParName", u"UID"), LogonKey(u"PassParName", u"PWD")); }

private:
  CString LogonKey(const CString& name, const CString& fallback) const;

  dbadapter::CIniFile m_definition;
  CString m_source;
};

class CAdoAdapterDmShell : public CAdapterDmShell, public CAdoAdapter {
public:
  explicit CAdoAdapterDmShell(CImportManager* manager) : CAdoAdapter(manager) {}
  bool Open(const CString& source) override { return OpenAdapter(source, *this); }
  bool Run(bool import) override;
};

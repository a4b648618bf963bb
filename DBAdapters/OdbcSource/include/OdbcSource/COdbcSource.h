#pragma once
// The ODBC adapter: it opens an ".odbc" definition, connects with its CONNECT attributes (the
// driver's completed attributes joined in after each successful test) and hands the SCHEMA
// section to its import schema.
#include "DBAdapters/DefinitionFile.h"
#include "framework/AdapterDmShell.h"
#include "framework/GenericAdapter.h"
#include "platform/CString.h"

class COdbcSource : public CGenericAdapter {
public:
  explicit COdbcSource(CImportManager* manager) : CGenericAdapter(manager) {}

  CString GetKind() override { return u"ODBC"; }
  bool IsClientAvailable() override { return true; }
  bool InitializeClient() override { return true; }
  bool ReleaseClient() override { return true; }
  bool OpenDefinition(const CString& source) override;
  void SetDefinitionValue(const CString& section, const CString& entry) override;
  bool TestConnection() override;
  CString GetSourcePath() override { return m_source; }
  bool Import() override;

  // The CONNECT attributes, "DSN" first and "DRIVER" left out beside it; sealed values opened and
  // values that need it braced. For a test a last bare key loses its "=".
  CString ConnectionText(bool forTest) const;
  // The definition's path (the source less "file://").
  CString DefinitionPath() const;
  const dbadapter::CIniFile& Definition() const { return m_definition; }

protected:
  // No dialog in a run without a user: the logon fails with its reason on stderr.
  bool AskLogon(CString& login, CString& password) override;

private:
  void MergeCompletedAttributes(const CString& completed);

  dbadapter::CIniFile m_definition;
  CString m_source;
  CString m_path;
};

class COdbcSourceDmShell : public CAdapterDmShell, public COdbcSource {
public:
  explicit COdbcSourceDmShell(CImportManager* manager) : COdbcSource(manager) {}
  bool Open(const CString& source) override { return OpenAdapter(source, *this); }
  // A failed connection test ends the run.
  bool Run(bool import) override;
};

// The report of a database failure: the message, the driver's text, then the hint.
CString DatabaseReport(const CString& message, const CString* driverText, const CString& hint);

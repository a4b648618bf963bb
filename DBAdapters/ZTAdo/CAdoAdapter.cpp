#include "ZTAdo/CAdoAdapter.h"

#include <string>
#include <vector>

#include "AdoStrings.h"
#include "OdbcSource/COdbcSchemaCustom.h"
#include "DBAdapters/ConnectionString.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CODBCDatabase.h"
#include "ZTDatabase/SQLServerConnect.h"
#include "platform/Database.h"
#include "platform/OleDb.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace {

constexpr char16_t kConnect[] = u"CONNECT", kSchema[] = u"SCHEMA";

// A sealed value opened; one that cannot be opened is given as empty, so that the server refuses
// the logon. An older file's plain value is taken as it stands.
CString OpenedValue(const CString& value, bool& sealed) {
  const std::string text = ToUtf8(value.str());
  sealed = secret::IsSealed(text);
  if (!sealed) return value;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

// An OLE DB value in double quotes, its quotes doubled, so that no ";" in it ends the entry.
CString QuotedOleDbValue(const CString& value) {
  CString quoted = value;
  quoted.Replace(u"\"", u"\"\"");
  return u"\"" + quoted + u"\"";
}

// The ODBC adapter's import, attached to this adapter.
class CAdoSchemaCustom : public COdbcSchemaCustom {
public:
  CString GetAdapterKind() override { return u"ADO"; }
};

}  // namespace

CString CAdoAdapter::DefinitionPath() const { return m_source.Left(7) == u"file://" ? m_source.Mid(7) : m_source; }

bool CAdoAdapter::OpenDefinition(const CString& source) {
  m_source = source;
  if (source.Left(7) != u"file://") return false;
  CImportManager* manager = GetManager();
  const CString path = source.Mid(7);
  if (path.IsEmpty()) {
    manager->PutMessage(kMessageFatal, AdoString(IDS_ADO_UNNAMED).GetString(), -1);
    return false;
  }
  manager->PutMessage(kMessageNotice, AdoString(IDS_ADO_SOURCE_IS, {path}).GetString(), -1);
  m_definition.Load(path);
  for (const char16_t* section : {kConnect, kSchema}) {
    if (m_definition.GetSection(section)) continue;
    manager->PutMessage(kMessageFatal, AdoString(IDS_ADO_NO_SECTION, {section, DefinitionPath()}).GetString(), -1);
    return false;
  }
  return AskLogonWhereDefined(m_definition.GetSection(kSchema));
}

bool CAdoAdapter::AskLogon(CString& login, CString& password) {
  if (AfxGetUiMode() != EUiMode::Batch) return CGenericAdapter::AskLogon(login, password);
  bool sealed = false;
  login = GetDefinitionValue(kConnect, u"User ID");
  password = OpenedValue(GetDefinitionValue(kConnect, u"Password"), sealed);
  if (!login.IsEmpty() && !password.IsEmpty()) return true;
  AfxMessageBox(AdoString(IDS_ADO_LOGON_IN_BATCH, {DefinitionPath()}).GetString(), MB_OK | MB_ICONERROR);
  return false;
}

void CAdoAdapter::SetDefinitionValue(const CString& section, const CString& entry) {
  if (dbadapter::CIniSection* found = m_definition.GetSection(section)) found->SetParameter(dbadapter::CIniParameter(entry));
}

CString CAdoAdapter::GetDefinitionValue(const CString& section, const CString& key) const {
  const dbadapter::CIniSection* found = m_definition.GetSection(section);
  return found ? found->GetValue(key) : CString();
}

CString CAdoAdapter::LogonKey(const CString& name, const CString& fallback) const {
  const CString key = GetDefinitionValue(kSchema, name);
  return key.IsEmpty() ? fallback : key;
}

CString CAdoAdapter::OleDbConnectionText() const {
  const dbadapter::CIniSection* connect = m_definition.GetSection(kConnect);
  const CString logonKeys[] = {u"User ID", u"Password", u"UID", u"PWD", LogonKey(u"UserParName", u"UID"),
                               LogonKey(u"PassParName", u"PWD")};
  // Without a provider the text is an ODBC string, whose values are braced rather than quoted.
  bool oleDb = false;
  for (int i = 0; connect && i < connect->GetCount(); ++i) oleDb = oleDb || connect->GetParameter(i).key.CompareNoCase(u"Provider") == 0;
  CString text;
  for (int i = 0; connect && i < connect->GetCount(); ++i) {
    const dbadapter::CIniParameter entry = connect->GetParameter(i);
    bool sealed = false;
    const CString value = OpenedValue(entry.value, sealed);
    bool logon = sealed;
    for (const CString& key : logonKeys) logon = logon || entry.key.CompareNoCase(key.GetString()) == 0;
    // The user's own text stands as written; a logon, typed or opened, is quoted so that it cannot
    // add entries.
    const CString quoted = oleDb ? QuotedOleDbValue(value) : dbadapter::QuoteConnectionValue(value);
    text += (text.IsEmpty() ? u"" : u";") + entry.key + u"=" + (logon ? quoted : value);
  }
  return text;
}

bool CAdoAdapter::OdbcConnectionText(CString& odbc, CString& error) const {
  std::vector<CString> drivers;
  CString listing;
  ListOdbcDrivers(drivers, listing);
  return OleDbToOdbc(OleDbConnectionText(), ChooseSqlServerDriver(drivers), odbc, error);
}

bool CAdoAdapter::TestConnection() {
  ApplyAdoLogon();
  CString odbc, error;
  bool ok = OdbcConnectionText(odbc, error);
  if (ok) {
    try {
      CODBCDatabase database;
      ok = database.OpenEx(odbc, 0);
      database.Close();
    } catch (const CDBException& failure) {
      error = failure.m_strError;
      ok = false;
    }
  }
  if (!ok) AfxMessageBox((u"DatabaseError: src=" + CString(u"ODBC") + u", descr=" + error).GetString(), MB_OK);
  return ok;
}

bool CAdoAdapter::Import() {
  dbadapter::CIniSection* schemaSection = m_definition.GetSection(kSchema);
  if (!schemaSection) return false;
  CString odbc, error;
  // A text without an ODBC form reaches the schema without its password: its connection fails
  // there and is reported with the definition's hint.
  CString password;
  if (!OdbcConnectionText(odbc, error)) odbc = OleDbWithoutPassword(OleDbConnectionText(), password);
  CAdoSchemaCustom schema;
  return schema.Attach(this) && schema.SetSource(odbc, schemaSection) && schema.Import();
}

bool CAdoAdapterDmShell::Run(bool import) {
  ApplyAdoLogon();
  // A failed test has shown its error; the import is tried all the same and reports its own.
  if (import) TestConnection();
  return RunAdapter(import, *this);
}

#include "OdbcSource/COdbcSource.h"

#include <map>
#include <string>

#include "OdbcSource/COdbcSchemaCustom.h"
#include "OdbcStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CODBCDatabase.h"
#include "DBAdapters/ConnectionString.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace {

constexpr char16_t kConnect[] = u"CONNECT", kSchema[] = u"SCHEMA";

// A password the connection wizard stored sealed is opened for the driver; one that cannot be
// opened is given as empty, so that the driver refuses the logon.
CString OpenedValue(const CString& value) {
  const std::string text = ToUtf8(value.str());
  if (!secret::IsSealed(text)) return value;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

}  // namespace

CString DatabaseReport(const CString& message, const CString* driverText, const CString& hint) {
  CString report = message;
  if (driverText) report += OdbcString(IDS_ODBC_DB_EXCEPTION) + *driverText;
  if (!hint.IsEmpty()) report += OdbcString(IDS_ODBC_HINT) + hint;
  return report;
}

// Paths here are absolute from "/", so only "file://" goes.
CString COdbcSource::DefinitionPath() const { return m_source.Left(7) == u"file://" ? m_source.Mid(7) : m_source; }

bool COdbcSource::OpenDefinition(const CString& source) {
  m_source = source;
  if (source.Left(7) != u"file://") return false;
  CImportManager* manager = GetManager();
  const CString path = source.Mid(7);
  if (path.IsEmpty()) {
    manager->PutMessage(kMessageFatal, OdbcString(IDS_ODBC_UNNAMED).GetString(), -1);
    return false;
  }
  manager->PutMessage(kMessageNotice, OdbcString(IDS_ODBC_SOURCE_IS, {path}).GetString(), -1);
  m_path = path;
  m_definition.Load(path);
  for (const char16_t* section : {kConnect, kSchema}) {
    if (m_definition.GetSection(section)) continue;
    manager->PutMessage(kMessageFatal, OdbcString(IDS_ODBC_NO_SECTION, {section, DefinitionPath()}).GetString(), -1);
    return false;
  }
  // The process's current folder stays as it is: query folders are found from the definition's
  // own path.
  if (!AskLogonWhereDefined(m_definition.GetSection(kSchema))) return false;
  return manager->GetParamBool(adapterparam::kAskLogon, -1) || TestConnection();
}

bool COdbcSource::AskLogon(CString& login, CString& password) {
  if (AfxGetUiMode() != EUiMode::Batch) return CGenericAdapter::AskLogon(login, password);
  // Without a user the logon stored in the definition serves, when it has one.
  const dbadapter::CIniSection* connect = m_definition.GetSection(kConnect);
  login = connect->GetValue(u"UID");
  password = OpenedValue(connect->GetValue(u"PWD"));
  if (!login.IsEmpty() && !password.IsEmpty()) return true;
  AfxMessageBox(OdbcString(IDS_ODBC_LOGON_IN_BATCH, {DefinitionPath()}).GetString(), MB_OK | MB_ICONERROR);
  return false;
}

void COdbcSource::SetDefinitionValue(const CString& section, const CString& entry) {
  if (dbadapter::CIniSection* found = m_definition.GetSection(section)) found->SetParameter(dbadapter::CIniParameter(entry));
}

CString COdbcSource::ConnectionText(bool forTest) const {
  const dbadapter::CIniSection* connect = m_definition.GetSection(kConnect);
  if (!connect) return {};
  // The data source leads and names its own driver, which the driver manager would take over a
  // DRIVER key anyway; naming both also leaks inside unixODBC at every connect.
  const bool hasSource = !connect->GetValue(u"DSN").IsEmpty();
  CString text;
  for (int i = 0; i < connect->GetCount(); ++i) {
    const dbadapter::CIniParameter entry = connect->GetParameter(i);
    if (hasSource && entry.key.CompareNoCase(u"DRIVER") == 0) continue;
    const CString piece = entry.key + u"=" + dbadapter::QuoteConnectionValue(OpenedValue(entry.value)) + u";";
    text = entry.key.CompareNoCase(u"DSN") == 0 ? piece + text : text + piece;
  }
  std::u16string units = text.str();
  units.erase(units.find_last_not_of(u';') + 1);
  units.erase(0, units.find_first_not_of(u';'));
  text = CString(units);
  if (forTest && text.Right(1) == u"=") text = text.Left(text.GetLength() - 1);
  return text;
}

void COdbcSource::MergeCompletedAttributes(const CString& completed) {
  std::map<CString, CString> pairs;
  dbadapter::SplitConnectionString(completed, pairs);
  dbadapter::CIniSection* connect = m_definition.GetSection(kConnect);
  for (const auto& [key, value] : pairs) connect->SetValue(key, value);
}

bool COdbcSource::TestConnection() {
  ApplyStoredLogon();
  const CString text = ConnectionText(true);
  if (!InitializeClient()) return false;
  bool ok = false;
  try {
    CODBCDatabase database;
    ok = database.OpenEx(text, 0);
    if (ok) MergeCompletedAttributes(database.GetConnect());
    database.Close();
  } catch (const CDBException& failure) {
    const CString hint = OdbcString(IDS_ODBC_CHECK_CONNECT, {DefinitionPath(), dbadapter::HideConnectionPasswords(text)});
    GetManager()->PutMessage(kMessageFatal,
                             DatabaseReport(OdbcString(IDS_ODBC_CONNECTION_ERROR), &failure.m_strError, hint).GetString(), -1);
    ok = false;
  } catch (...) {
    ok = false;
  }
  return ReleaseClient() && ok;
}

bool COdbcSource::Import() {
  dbadapter::CIniSection* schemaSection = m_definition.GetSection(kSchema);
  if (!schemaSection) return false;
  COdbcSchemaCustom schema;
  return schema.Attach(this) && schema.SetSource(ConnectionText(false), schemaSection) && schema.Import();
}

bool COdbcSourceDmShell::Run(bool import) {
  ApplyStoredLogon();
  if (import && !TestConnection()) return false;
  return RunAdapter(import, *this);
}

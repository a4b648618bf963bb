#include "OraSource/COraSource.h"

#include <cstring>
#include <string>
#include <vector>

#include "OraSource/COraSchemaCustom.h"
#include "OraStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/Secret.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace {

constexpr char16_t kConnect[] = u"CONNECT", kSchema[] = u"SCHEMA";

// A password the connection wizard stored sealed is opened for the client; one that cannot be
// opened is given as empty, so that the client refuses the logon.
CString OpenedValue(const CString& value) {
  const std::string text = ToUtf8(value.str());
  if (!secret::IsSealed(text)) return value;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

const oci::OraText* Bytes(const std::string& text) { return reinterpret_cast<const oci::OraText*>(text.data()); }

}  // namespace

COraSource::~COraSource() {
  if (m_env) ReleaseClient();
  m_client.UnloadClient();
}

bool COraSource::IsClientAvailable() {
  if (m_client.IsClientLoaded()) return true;
  GetManager()->PutMessage(kMessageFatal, OraString(IDS_ORA_NO_CLIENT).GetString(), -1);
  return false;
}

bool COraSource::InitializeClient() {
  using namespace oci;
  // A second start (the import after the connection test) begins from fresh handles.
  if (m_env) ReleaseClient();
  if (m_client.OCIInitialize(kDefaultMode, nullptr, nullptr, nullptr, nullptr) != kSuccess) return false;
  if (m_client.OCIEnvInit(&m_env, kDefaultMode, 0, nullptr) != kSuccess) return false;
  return m_client.OCIHandleAlloc(m_env, &m_error, kHandleError, 0, nullptr) == kSuccess &&
         m_client.OCIHandleAlloc(m_env, &m_service, kHandleService, 0, nullptr) == kSuccess &&
         m_client.OCIHandleAlloc(m_env, &m_statement, kHandleStatement, 0, nullptr) == kSuccess;
}

bool COraSource::ReleaseClient() {
  using namespace oci;
  bool ok = !m_statement || m_client.OCIHandleFree(m_statement, kHandleStatement) == kSuccess;
  ok = ok && (!m_error || m_client.OCIHandleFree(m_error, kHandleError) == kSuccess);
  // The service context goes with the environment.
  ok = ok && (!m_env || m_client.OCIHandleFree(m_env, kHandleEnv) == kSuccess);
  m_env = m_error = m_service = m_statement = nullptr;
  return ok;
}

// Paths here are absolute from "/", so only "file://" goes.
CString COraSource::ShownPath() const { return m_source.Left(7) == u"file://" ? m_source.Mid(7) : m_source; }

bool COraSource::OpenDefinition(const CString& source) {
  m_source = source;
  if (source.Left(7) != u"file://") return false;
  CImportManager* manager = GetManager();
  const CString path = source.Mid(7);
  if (path.IsEmpty()) {
    manager->PutMessage(kMessageFatal, OraString(IDS_ORA_UNNAMED).GetString(), -1);
    return false;
  }
  manager->PutMessage(kMessageNotice, OraString(IDS_ORA_SOURCE_IS, {path}).GetString(), -1);
  m_path = path;
  m_definition.Load(path);
  for (const char16_t* section : {kConnect, kSchema}) {
    if (m_definition.GetSection(section)) continue;
    manager->PutMessage(kMessageFatal, OraString(IDS_ORA_NO_SECTION, {section, ShownPath()}).GetString(), -1);
    return false;
  }
  if (!AskLogonWhereDefined(m_definition.GetSection(kSchema))) return false;
  // Without a logon to ask, a connection that fails is said at once; the run stops later.
  if (!manager->GetParamBool(adapterparam::kAskLogon, -1)) TestConnection();
  return true;
}

bool COraSource::AskLogon(CString& login, CString& password) {
  if (AfxGetUiMode() == EUiMode::Batch) {
    // Without a user the logon stored in the definition serves, when it has one.
    login = GetDefinitionValue(kConnect, u"USER");
    password = GetDefinitionValue(kConnect, u"PASSWORD");
    if (!login.IsEmpty() && !password.IsEmpty()) return true;
    AfxMessageBox(OraString(IDS_ORA_LOGON_IN_BATCH, {ShownPath()}).GetString(), MB_OK | MB_ICONERROR);
    return false;
  }
  COracleLoginDlg dialog;
  if (dialog.DoModal() != IDOK) return false;
  login = dialog.m_login;
  password = dialog.m_password;
  return true;
}

void COraSource::SetDefinitionValue(const CString& section, const CString& entry) {
  if (dbadapter::CIniSection* found = m_definition.GetSection(section)) found->SetParameter(dbadapter::CIniParameter(entry));
}

CString COraSource::GetDefinitionValue(const CString& section, const CString& key) const {
  const dbadapter::CIniSection* found = m_definition.GetSection(section);
  if (!found) return {};
  const CString value = found->GetValue(key);
  return key.CompareNoCase(u"PASSWORD") == 0 ? OpenedValue(value) : value;
}

CString COraSource::ShownConnection() const {
  const dbadapter::CIniSection* connect = m_definition.GetSection(kConnect);
  CString text;
  for (int i = 0; connect && i < connect->GetCount(); ++i) {
    const dbadapter::CIniParameter entry = connect->GetParameter(i);
    if (i > 0) text += u";";
    text += entry.key + u"=" + (entry.key.CompareNoCase(u"PASSWORD") == 0 ? CString(u"********") : entry.value);
  }
  return text;
}

CString COraSource::ErrorText(oci::sb4& code, size_t size) {
  std::vector<char> text(size + 1, 0);
  if (m_error)
    m_client.OCIErrorGet(m_error, 1, nullptr, &code, reinterpret_cast<oci::OraText*>(text.data()), oci::ub4(size),
                         oci::kHandleError);
  text[size] = 0;
  return oci::FromClientText(std::string_view(text.data(), std::strlen(text.data())));
}

bool COraSource::TestConnection() {
  using namespace oci;
  ApplyStoredLogon();
  CImportManager* manager = GetManager();
  CString user = GetDefinitionValue(kConnect, u"USER"), password = GetDefinitionValue(kConnect, u"PASSWORD");
  const CString server = GetDefinitionValue(kConnect, u"SERVER");
  if (manager->GetParamBool(adapterparam::kAskLogon, -1)) {
    user = manager->GetParamValueW(adapterparam::kLogin, -1);
    password = manager->GetParamValueW(adapterparam::kPassword, -1);
  }
  if (!InitializeClient()) {
    ReleaseClient();
    return false;
  }
  const std::string userText = ToClientText(user), passwordText = ToClientText(password),
                    serverText = ToClientText(server);
  sword status = m_client.OCILogon(m_env, m_error, &m_service, Bytes(userText), ub4(userText.size()),
                                   Bytes(passwordText), ub4(passwordText.size()), Bytes(serverText), ub4(serverText.size()));
  if (status == kSuccess) status = m_client.OCILogoff(m_service, m_error);
  if (status != kSuccess) {
    sb4 code = 0;
    const CString report = OraString(IDS_ORA_CONNECTION_ERROR) + OraString(IDS_ORA_OCI_ERROR) + ErrorText(code, 100) +
                           OraString(IDS_ORA_HINT) + OraString(IDS_ORA_CHECK_CONNECT, {ShownPath(), ShownConnection()});
    manager->PutMessage(kMessageFatal, report.GetString(), -1);
  }
  return ReleaseClient() && status == kSuccess;
}

bool COraSource::Import() {
  dbadapter::CIniSection* schemaSection = m_definition.GetSection(kSchema);
  if (!schemaSection) return false;
  COraSchemaCustom schema;
  return schema.Attach(this) && schema.SetSource(ShownConnection(), schemaSection) && schema.Import();
}

bool COraSourceDmShell::Run(bool import) {
  ApplyStoredLogon();
  if (import && !TestConnection()) return false;
  return RunAdapter(import, *this);
}

#include "import/connection/COracleWizardData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "DBAdapters/DefinitionFile.h"
#include "platform/CodePage.h"
#include "platform/Secret.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr char16_t kNoClient[] =
    u"Your Oracle client software is inaccessible.\nPlease insure your Oracle client is installed properly and try again.";
constexpr char16_t kCannotConnect[] = u"Cannot open database connection";
constexpr char16_t kNoFieldsInfo[] = u"Can't obtain fields info: ";
constexpr char16_t kNoResultData[] = u"Can't obtain result data";
constexpr char16_t kCannotLogoff[] = u"Can't logoff from server";
// The most columns a result may have and the longest column name taken from the client.
constexpr oci::ub4 kMaxColumns = 1000, kMaxNameLength = 1024;

CString OpenedPassword(const CString& value) {
  const std::string text = ToUtf8(value.str());
  if (!secret::IsSealed(text)) return value;
  std::string plain;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

CString SealedPassword(const CString& password) {
  std::string sealed;
  return secret::Seal(ToUtf8(password.str()), sealed) ? FromUtf8(sealed) : CString();
}

}  // namespace

COracleWizardData::COracleWizardData(const CString& path) {
  m_oci.LoadClient();
  m_bAskLogin = false;
  const dbadapter::CIniFile file(path);
  if (const dbadapter::CIniSection* connect = file.GetSection(u"CONNECT")) {
    m_strServer = connect->GetValue(u"Server");
    m_strUser = connect->GetValue(u"User");
    m_strPassword = OpenedPassword(connect->GetValue(u"Password"));
  }
  m_strQueryFolder = StripFileName(path);
  SetQueryFolder(m_strQueryFolder);
  ReadSchema(file);
  InitFolders(path);
  if (m_oci.IsClientLoaded()) {
    m_bClientOk = OpenEnvironment();
    FreeEnvironment();
  }
}

COracleWizardData::~COracleWizardData() {
  FreeEnvironment();
  m_oci.UnloadClient();
}

CString COracleWizardData::BuildDefaultQuery(const CString& table) {
  return table.Find(u' ') >= 0 ? u"SELECT * FROM \"" + table + u"\"" : u"SELECT * FROM " + table;
}

std::string COracleWizardData::ToClient(const CString& text) const { return oci::ToClientText(text); }

CString COracleWizardData::FromClient(const char* text) const { return text ? oci::FromClientText(text) : CString(); }

bool COracleWizardData::OpenEnvironment() {
  using namespace oci;
  if (m_oci.OCIInitialize(kDefaultMode, nullptr, nullptr, nullptr, nullptr) != kSuccess) return false;
  if (m_oci.OCIEnvInit(&m_env, kDefaultMode, 0, nullptr) != kSuccess) return false;
  return m_oci.OCIHandleAlloc(m_env, &m_error, kHandleError, 0, nullptr) == kSuccess &&
         m_oci.OCIHandleAlloc(m_env, &m_service, kHandleService, 0, nullptr) == kSuccess &&
         m_oci.OCIHandleAlloc(m_env, &m_statement, kHandleStatement, 0, nullptr) == kSuccess;
}

void COracleWizardData::FreeEnvironment() {
  // The handles made from the environment go with it.
  if (m_env) m_oci.OCIHandleFree(m_env, oci::kHandleEnv);
  m_env = m_error = m_service = m_statement = nullptr;
}

CString COracleWizardData::GetErrorText() {
  std::memset(m_errorText, 0, sizeof m_errorText);
  if (!m_error) return {};
  m_oci.OCIErrorGet(m_error, 1, nullptr, &m_errorCode, reinterpret_cast<oci::OraText*>(m_errorText), sizeof m_errorText,
                    oci::kHandleError);
  m_errorText[sizeof m_errorText - 1] = 0;
  return FromClient(m_errorText);
}

bool COracleWizardData::RunStatement(const CString& statement, std::vector<CString>& columns, CStringArrayPtrArray& rows,
                                     int limit) {
  using namespace oci;
  rows.clear();
  columns.clear();
  if (!OpenEnvironment()) {
    m_strError = kNoClient;
    FreeEnvironment();
    return false;
  }
  const std::string user = ToClient(m_strUser), password = ToClient(m_strPassword), server = ToClient(m_strServer);
  if (m_oci.OCILogon(m_env, m_error, &m_service, reinterpret_cast<const OraText*>(user.data()), ub4(user.size()),
                     reinterpret_cast<const OraText*>(password.data()), ub4(password.size()),
                     reinterpret_cast<const OraText*>(server.data()), ub4(server.size())) != kSuccess) {
    m_strError = CString(kCannotConnect) + u": " + GetErrorText();
    FreeEnvironment();
    return false;
  }
  bool result = false;
  if (statement.IsEmpty()) {
    result = true;
  } else {
    const std::string text = ToClient(statement);
    ub4 count = 0;
    if (m_oci.OCIStmtPrepare(m_statement, m_error, reinterpret_cast<const OraText*>(text.data()), ub4(text.size()),
                             kNativeSyntax, kDefaultMode) != kSuccess ||
        m_oci.OCIStmtExecute(m_service, m_statement, m_error, 1, 0, kDescribeOnly) != kSuccess ||
        m_oci.OCIAttrGet(m_statement, kHandleStatement, &count, nullptr, kAttrParamCount, m_error) != kSuccess) {
      m_strError = kNoFieldsInfo + GetErrorText();
    } else {
      m_strError = kNoFieldsInfo + GetErrorText();
      bool described = count <= kMaxColumns;
      int width = kMinColumnBuffer - 1;
      for (ub4 position = 1; described && position <= count; ++position) {
        void* parameter = nullptr;
        ub2 size = 0;
        OraText* name = nullptr;
        ub4 nameLength = 0;
        described = m_oci.OCIParamGet(m_statement, kHandleStatement, m_error, &parameter, position) == kSuccess &&
                    m_oci.OCIAttrGet(parameter, kDescriptorParam, &size, nullptr, kAttrDataSize, m_error) == kSuccess &&
                    m_oci.OCIAttrGet(parameter, kDescriptorParam, &name, &nameLength, kAttrName, m_error) == kSuccess &&
                    (name || nameLength == 0) && nameLength <= kMaxNameLength;
        if (!described) break;
        columns.push_back(FromClient(std::string(reinterpret_cast<const char*>(name), nameLength).c_str()));
        width = std::max(width, int(size));
      }
      // Each column's text, zero-terminated, and its null indicator.
      const int bufferSize = std::min(width + 1, kMaxColumnBuffer);
      std::vector<std::vector<char>> buffers(columns.size(), std::vector<char>(size_t(bufferSize), 0));
      std::vector<sb2> indicators(columns.size(), 0);
      for (size_t i = 0; described && i < columns.size(); ++i) {
        void* define = nullptr;
        described = m_oci.OCIDefineByPos(m_statement, &define, m_error, ub4(i + 1), buffers[i].data(), bufferSize, kTypeString,
                                         &indicators[i]) == kSuccess;
      }
      if (!described) {
        // The session is not logged off: the environment ends it.
        FreeEnvironment();
        columns.clear();
        return false;
      }
      sword status = m_oci.OCIStmtExecute(m_service, m_statement, m_error, 1, 0, kDefaultMode);
      if (status != kSuccess && status != kNoData) {
        m_strError = CString(kNoResultData) + u": " + GetErrorText();
      } else {
        for (int left = limit; status == kSuccess && limit != 0 && (limit < 0 || left > 0);) {
          if (limit > 0) --left;
          auto& row = rows.emplace_back(std::make_unique<std::vector<CString>>());
          for (size_t i = 0; i < columns.size(); ++i) {
            buffers[i].back() = 0;
            row->push_back(indicators[i] == -1 ? CString() : FromClient(buffers[i].data()));
          }
          status = m_oci.OCIStmtFetch(m_statement, m_error, 1, kFetchNext, kDefaultMode);
        }
        if (status != kNoData) {
          // What waits on the error handle is read and dropped.
          sb4 code = 0;
          OraText drop[1024];
          for (ub4 record = 1; record <= 64 && m_oci.OCIErrorGet(m_error, record, nullptr, &code, drop, sizeof drop,
                                                                 kHandleError) != kNoData;
               ++record) {
          }
        }
        m_strError.Empty();
        result = true;
      }
    }
  }
  if (m_oci.OCILogoff(m_service, m_error) != kSuccess) {
    m_strError = CString(kCannotLogoff) + u": " + GetErrorText();
    FreeEnvironment();
    return false;
  }
  FreeEnvironment();
  return result;
}

bool COracleWizardData::LoadTables() {
  m_tables = {};
  m_strError.Empty();
  const struct {
    const char16_t* statement;
    int kind;
  } lists[] = {{u"SELECT TABLE_NAME FROM USER_TABLES", kDataTable}, {u"SELECT VIEW_NAME FROM USER_VIEWS", kDataView}};
  for (const auto& list : lists) {
    std::vector<CString> columns;
    CStringArrayPtrArray rows;
    if (RunStatement(list.statement, columns, rows, -1))
      for (const auto& row : rows) {
        if (row->empty()) continue;
        m_tables.names.push_back(row->front());
        m_tables.types.push_back(list.kind);
      }
    m_strError.Empty();
  }
  return !m_tables.names.empty();
}

bool COracleWizardData::LoadColumns() {
  std::vector<CString> columns;
  CStringArrayPtrArray rows;
  if (!m_strQueryText[kPreImport].IsEmpty()) RunStatement(m_strQueryText[kPreImport], columns, rows, 0);
  const bool result = RunStatement(m_strQueryText[kDataQuery], m_arrColumns, rows, 0);
  if (!m_strQueryText[kPostImport].IsEmpty()) RunStatement(m_strQueryText[kPostImport], columns, rows, 0);
  return result;
}

bool COracleWizardData::ExecuteQuery(int index) {
  if (index < 0 || index >= kQueryCount) return false;
  std::vector<CString> columns;
  CStringArrayPtrArray rows;
  return RunStatement(m_strQueryText[index], columns, rows, 0);
}

bool COracleWizardData::Connect(int*) {
  std::vector<CString> columns;
  CStringArrayPtrArray rows;
  return RunStatement({}, columns, rows, 0);
}

bool COracleWizardData::FillPreview(CListCtrl& list, int limit) {
  while (list.GetColumnCount() > 0) list.DeleteColumn(0);
  list.DeleteAllItems();
  std::vector<CString> columns;
  CStringArrayPtrArray rows;
  bool result = true;
  if (!m_strQueryText[kPreImport].IsEmpty()) result = RunStatement(m_strQueryText[kPreImport], columns, rows, 0);
  std::map<CString, CString> displayNames;
  if (!m_strQueryText[kFieldsQuery].IsEmpty() && result && RunStatement(m_strQueryText[kFieldsQuery], columns, rows, -1))
    for (const auto& row : rows)
      if (row->size() >= 2) displayNames[(*row)[0]] = (*row)[1];
  if (result && (result = RunStatement(m_strQueryText[kDataQuery], columns, rows, limit))) {
    const CString* parts[] = {&m_strNamePart1, &m_strNamePart2, &m_strNamePart3};
    std::vector<int> flags(columns.size(), 0);
    for (size_t i = 0; i < columns.size(); ++i) {
      for (const CString& name : m_arrFieldsToImport)
        if (name.CompareNoCase(columns[i]) == 0) flags[i] |= 1;
      for (int k = 0; k < 3; ++k)
        if (!parts[k]->IsEmpty() && parts[k]->CompareNoCase(columns[i]) == 0) flags[i] |= 2 << k;
      if (!(flags[i] & 1)) continue;
      const auto named = displayNames.find(columns[i]);
      const CString title = named != displayNames.end() && !named->second.IsEmpty() ? named->second : columns[i];
      list.InsertColumn(list.GetColumnCount(), title.GetString());
    }
    const bool fullName = !m_strNamePart1.IsEmpty() || !m_strNamePart2.IsEmpty() || !m_strNamePart3.IsEmpty();
    if (fullName) list.InsertColumn(list.GetColumnCount(), u"Full Name");
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::vector<CString>& row = *rows[r];
      const int item = list.InsertItem(int(r), u"");
      CString part[3];
      int cell = 0;
      for (size_t i = 0; i < columns.size() && i < row.size(); ++i) {
        if (flags[i] & 1) list.SetItemText(item, cell++, row[i].GetString());
        for (int k = 0; k < 3; ++k)
          if (flags[i] & (2 << k)) part[k] = row[i];
      }
      if (fullName) list.SetItemText(item, cell, (part[0] + u" " + part[1] + u" " + part[2]).GetString());
    }
    for (int column = 0; column < list.GetColumnCount(); ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  }
  if (!m_strQueryText[kPostImport].IsEmpty()) result = RunStatement(m_strQueryText[kPostImport], columns, rows, 0);
  return result;
}

bool COracleWizardData::SaveConnectionFile(CString& path, bool askOverwrite) {
  namespace fs = std::filesystem;
  for (;;) {
    if (StripFileName(path).IsEmpty()) {
      AfxMessageBox(u"Select correct folder please", MB_OK | MB_ICONERROR);
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    SetQueryFolder(StripFileName(path));
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    if (!m_strServer.IsEmpty()) connect->Append({u"Server", m_strServer});
    if (!m_strUser.IsEmpty()) connect->Append({u"User", m_strUser});
    if (!m_strPassword.IsEmpty() && !m_bAskLogin) connect->Append({u"Password", SealedPassword(m_strPassword)});
    file.SetSection(std::move(connect));
    CString name = path.Mid(StripFileName(path).GetLength());
    if (name.Right(4).CompareNoCase(u".ora") == 0) name = name.Left(name.GetLength() - 4);
    m_strQueryFile[kDataQuery] = name + u".sql";
    if (!WriteSchema(file)) return false;
    std::error_code error;
    if (askOverwrite && fs::exists(fs::path(ToUtf8(path.str())), error) &&
        AfxMessageBox((path + u"\r\nalready exists. Do you want to overwrite it?").GetString(), MB_YESNO) != IDYES) {
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    if (file.Save(path)) return true;
    AfxMessageBox((u"Failed to save file " + path).GetString(), MB_OK);
    return false;
  }
}

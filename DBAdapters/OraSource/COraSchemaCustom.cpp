#include "OraSource/COraSchemaCustom.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "OraSource/COraSource.h"
#include "OraStrings.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "ZT5Wizard/IImportProgress.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr char16_t kConnectSection[] = u"CONNECT";
// The error text read for a report.
constexpr size_t kErrorTextSize = 200;

std::u16string TrimmedOf(const CString& text, const char16_t* characters) {
  std::u16string units = text.str();
  units.erase(units.find_last_not_of(characters) + 1);
  units.erase(0, units.find_first_not_of(characters));
  return units;
}

// The comma-separated names with every blank removed; empty names are left out.
std::vector<CString> Names(const CString& list) {
  std::u16string text = TrimmedOf(list, u", ");
  text.erase(std::remove(text.begin(), text.end(), u' '), text.end());
  std::vector<CString> names;
  for (size_t start = 0; start < text.size();) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string::npos) comma = text.size();
    if (comma > start) names.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

const oci::OraText* ClientBytes(const std::string& text) { return reinterpret_cast<const oci::OraText*>(text.data()); }

}  // namespace

CString COraSchemaCustom::CDefined::Text(size_t column) const {
  if (column >= buffers.size() || indicators[column] == -1) return {};
  const char* text = buffers[column].get();
  return oci::FromClientText(std::string_view(text, ::strnlen(text, size)));
}

COraSource& COraSchemaCustom::Source() const { return *static_cast<COraSource*>(m_adapter); }

void COraSchemaCustom::ReadSettings() {
  namespace fs = std::filesystem;
  // Folders may be written the Windows way; a relative one, or none, is the definition's folder's.
  const fs::path folder = fs::path(ToUtf8(Source().GetSourcePath().Mid(7).str())).parent_path();
  std::u16string dir = m_schema->GetValue(u"QueryDir").str();
  for (char16_t& c : dir)
    if (c == u'\\') c = u'/';
  if (dir.rfind(u"./", 0) == 0) dir.erase(0, 2);
  fs::path queries(ToUtf8(dir));
  if (queries.is_relative()) queries = folder / queries;
  std::string normal = queries.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  m_queryDir = FromUtf8(normal);
  m_fldPosition = m_schema->GetValue(u"FldPosition");
  m_fldReportsTo = m_schema->GetValue(u"FldReportsTo");
  m_fieldsToImport = Names(m_schema->GetValue(u"FieldsToImport"));
  m_fullName = Names(m_schema->GetValue(u"FieldsFullName"));
}

CString COraSchemaCustom::QueryPath(const CString& key) const {
  const CString name = m_schema->GetValue(key);
  return name.IsEmpty() ? CString() : m_queryDir + u"/" + name;
}

void COraSchemaCustom::CheckOciStatus(oci::sword status) {
  if (status != oci::kSuccess) throw CXException{status, Source().ErrorHandle()};
}

void COraSchemaCustom::ReportOracleError(const CString& title, void* error, const CString* hint) {
  CString report = title;
  if (error) report += OraString(IDS_ORA_OCI_ERROR) + Source().ErrorText(m_errorCode, kErrorTextSize);
  if (hint) report += OraString(IDS_ORA_HINT) + *hint;
  Source().GetManager()->PutMessage(kMessageFatal, report.GetString(), -1);
}

bool COraSchemaCustom::OpenSchemaClient() {
  if (Source().InitializeClient()) return true;
  const CString hint = OraString(IDS_ORA_CHECK_CLIENT);
  ReportOracleError(OraString(IDS_ORA_INIT_FAILED), nullptr, &hint);
  return false;
}

void COraSchemaCustom::Prepare(const CString& text) {
  const std::string statement = oci::ToClientText(text);
  COraSource& source = Source();
  CheckOciStatus(source.Client().OCIStmtPrepare(source.Statement(), source.ErrorHandle(), ClientBytes(statement),
                                                oci::ub4(statement.size()), oci::kNativeSyntax, oci::kDefaultMode));
}

void COraSchemaCustom::Execute(oci::ub4 mode) {
  COraSource& source = Source();
  CheckOciStatus(source.Client().OCIStmtExecute(source.ServiceContext(), source.Statement(), source.ErrorHandle(), 1, 0, mode));
}

oci::ub4 COraSchemaCustom::Describe(size_t& size, std::vector<CString>* names) {
  using namespace oci;
  COraSource& source = Source();
  const COciLibrary& client = source.Client();
  Execute(kDescribeOnly);
  ub4 count = 0;
  CheckOciStatus(client.OCIAttrGet(source.Statement(), kHandleStatement, &count, nullptr, kAttrParamCount, source.ErrorHandle()));
  // The client's count and sizes are taken only within bounds.
  if (count > kMaxColumns) throw CXException{kError, nullptr};
  size = 80;
  for (ub4 position = 1; position <= count; ++position) {
    void* parameter = nullptr;
    CheckOciStatus(client.OCIParamGet(source.Statement(), kHandleStatement, source.ErrorHandle(), &parameter, position));
    ub2 width = 0;
    CheckOciStatus(client.OCIAttrGet(parameter, kDescriptorParam, &width, nullptr, kAttrDataSize, source.ErrorHandle()));
    size = std::max<size_t>(size, width);
    if (!names) continue;
    const char* name = nullptr;
    ub4 length = 0;
    CheckOciStatus(client.OCIAttrGet(parameter, kDescriptorParam, &name, &length, kAttrName, source.ErrorHandle()));
    if (!name || length > 1024) throw CXException{kError, nullptr};
    names->push_back(FromClientText(std::string_view(name, length)));
  }
  size = std::min<size_t>(size, kMaxColumnBuffer - 1);
  return count;
}

void COraSchemaCustom::Define(CDefined& defined, oci::ub4 count, size_t size) {
  using namespace oci;
  COraSource& source = Source();
  defined.size = size + 1;
  defined.indicators.assign(count, 0);
  defined.buffers.clear();
  for (ub4 i = 0; i < count; ++i) {
    defined.buffers.push_back(std::make_unique<char[]>(defined.size));
    void* handle = nullptr;
    CheckOciStatus(source.Client().OCIDefineByPos(source.Statement(), &handle, source.ErrorHandle(), i + 1,
                                                  defined.buffers.back().get(), sb4(defined.size), kTypeString,
                                                  &defined.indicators[i]));
  }
}

bool COraSchemaCustom::Fetch() {
  COraSource& source = Source();
  const oci::sword status = source.Client().OCIStmtFetch(source.Statement(), source.ErrorHandle(), 1, oci::kFetchNext,
                                                         oci::kDefaultMode);
  if (status == oci::kSuccess || status == 1) return true;
  if (status == oci::kNoData) return false;
  // A fetch that fails midway fails the import; the rows read so far are no whole result.
  throw CXException{status, source.ErrorHandle()};
}

void COraSchemaCustom::LogOff() {
  COraSource& source = Source();
  CheckOciStatus(source.Client().OCILogoff(source.ServiceContext(), source.ErrorHandle()));
}

bool COraSchemaCustom::RunStatement(const CString& key, UINT message, UINT hint) {
  const CString path = QueryPath(key);
  CString statement;
  if (path.IsEmpty() || !dbadapter::LoadQueryText(path, false, statement)) return true;
  if (!MayRunStatement(Source().GetSourcePath().Mid(7), path, statement,
                       OraString(IDS_ORA_CONFIRM_STATEMENT, {path, statement}), OraString(IDS_ORA_STATEMENT_REFUSED, {path}))) {
    LogOff();
    return false;
  }
  try {
    Prepare(statement);
    Execute(oci::kDefaultMode);
    return true;
  } catch (const CXException& failure) {
    const CString text = OraString(hint, {path});
    ReportOracleError(OraString(message), failure.error, &text);
  }
  LogOff();
  return false;
}

void COraSchemaCustom::ReadFieldNames() {
  const CString path = QueryPath(u"FieldsQuery");
  CString query;
  if (path.IsEmpty() || !dbadapter::LoadQueryText(path, false, query)) return;
  if (!MayRunStatement(Source().GetSourcePath().Mid(7), path, query, OraString(IDS_ORA_CONFIRM_STATEMENT, {path, query}),
                       OraString(IDS_ORA_STATEMENT_REFUSED, {path})))
    return;
  try {
    Prepare(query);
    size_t size = 0;
    const oci::ub4 count = Describe(size, nullptr);
    CDefined defined;
    Define(defined, count, size);
    Execute(oci::kDefaultMode);
    do {
      CString column = defined.Text(0), title = defined.Text(1);
      m_fieldNames[column.Trim()] = title.Trim();
    } while (Fetch());
  } catch (const CXException& failure) {
    const CString hint = OraString(IDS_ORA_CHECK_FIELDS_QUERY, {path});
    ReportOracleError(OraString(IDS_ORA_FIELDS_QUERY_FAILED), failure.error, &hint);
  }
}

bool COraSchemaCustom::ReadRows(const CString& path, const CString& query) {
  using namespace oci;
  CImportManager* manager = Source().GetManager();
  CRecordBuffer& records = Source().GetRecordBuffer();
  ImportProgressPtr progress;
  try {
    Prepare(query);
    size_t size = 0;
    std::vector<CString> names;
    const ub4 count = Describe(size, &names);
    for (const CString& name : names) {
      CFieldHeader* header = records.AddColumn();
      if (!header) throw CXException{kError, nullptr};
      const auto titled = m_fieldNames.find(name);
      header->SetName(titled != m_fieldNames.end() ? titled->second : name);
      header->SetExcluded(true);
      if (!m_fldPosition.IsEmpty() && m_fldPosition == name) {
        if (manager->GetParamLong(adapterparam::kIdField, -1) == -1)
          manager->PutParamLong(adapterparam::kIdField, header->GetFieldDefId(), -1);
      } else if (!m_fldReportsTo.IsEmpty() && m_fldReportsTo == name) {
        if (manager->GetParamLong(adapterparam::kManagerIdField, -1) == -1)
          manager->PutParamLong(adapterparam::kManagerIdField, header->GetFieldDefId(), -1);
      } else {
        for (const CString& field : m_fieldsToImport)
          if (field.CompareNoCase(name) == 0) header->SetExcluded(false);
      }
    }
    if (!m_fullName.empty()) {
      CFieldHeader* fullName = records.AddColumn();
      if (!fullName) throw CXException{kError, nullptr};
      fullName->SetName(OraString(IDS_ORA_FULL_NAME));
      fullName->SetExcluded(false);
    }
    CDefined defined;
    Define(defined, count, size);
    // A query without rows fails here: the client answers no data.
    Execute(kDefaultMode);
    if (manager->IsNeedProgress()) {
      progress.reset(DoXImportProgress(AfxGetMainWnd(), true));
      if (progress) progress->Start(false, 0);
    }
    // The limit counts the records imported.
    const int limit = manager->GetImportLimit();
    for (bool more = true; more && (limit == -1 || m_rows < limit);) {
      if (progress && m_rows % 20 == 0 && !progress->Step(m_rows)) throw CUserAbort{};
      if (m_rows == 0) {
        manager->PutParamLong(1013, 1, -1);
        manager->PutParamLong(1014, 1, -1);
      }
      if (!BeginRow()) throw CXException{kError, nullptr};
      ++m_rows;
      for (ub4 i = 0; i < count; ++i) {
        CString text = defined.Text(i);
        AddValue(text);
      }
      if (!m_fullName.empty()) {
        // A name that several columns carry takes the last of them.
        CString joined;
        for (const CString& part : m_fullName) {
          CString piece;
          for (ub4 i = 0; i < count; ++i)
            if (names[i] == part) piece = defined.Text(i);
          if (!piece.IsEmpty()) joined += (joined.IsEmpty() ? u"" : u" ") + piece;
        }
        AddValue(joined);
      }
      // No row is fetched past the limit.
      more = (limit == -1 || m_rows < limit) && Fetch();
    }
    return true;
  } catch (const CXException& failure) {
    progress.reset();
    const CString hint = OraString(IDS_ORA_CHECK_DATA_QUERY, {path});
    ReportOracleError(OraString(IDS_ORA_DATA_QUERY_FAILED), failure.error, &hint);
  }
  LogOff();
  return false;
}

bool COraSchemaCustom::Import() {
  if (!dynamic_cast<COraSource*>(m_adapter) || !m_schema) return false;
  COraSource& source = Source();
  CImportManager* manager = source.GetManager();
  ReadSettings();
  const CString dataPath = QueryPath(u"DataQuery");
  if (dataPath.IsEmpty()) return false;
  if (!OpenSchemaClient()) return false;
  source.GetRecordBuffer().Reset();
  CProjectUpdateGuard guard(manager->GetXProject(), true, 0);
  try {
    const std::string user = oci::ToClientText(source.GetDefinitionValue(kConnectSection, u"USER")),
                      password = oci::ToClientText(source.GetDefinitionValue(kConnectSection, u"PASSWORD")),
                      server = oci::ToClientText(source.GetDefinitionValue(kConnectSection, u"SERVER"));
    if (source.Client().OCILogon(source.Environment(), source.ErrorHandle(), source.ServiceSlot(), ClientBytes(user), oci::ub4(user.size()),
                                 ClientBytes(password), oci::ub4(password.size()), ClientBytes(server),
                                 oci::ub4(server.size())) != oci::kSuccess) {
      const CString hint = OraString(IDS_ORA_CHECK_CONNECT, {source.ShownPath(), m_connection});
      ReportOracleError(OraString(IDS_ORA_CONNECTION_ERROR), source.ErrorHandle(), &hint);
      return false;
    }
    if (!RunStatement(u"PreImportQuery", IDS_ORA_PRE_IMPORT_FAILED, IDS_ORA_CHECK_PRE_IMPORT)) return false;
    ReadFieldNames();
    CString query;
    if (!dbadapter::LoadQueryText(dataPath, false, query)) {
      const CString hint = OraString(IDS_ORA_CHECK_DATA_QUERY_KEY, {source.ShownPath()});
      ReportOracleError(OraString(IDS_ORA_NO_DATA_QUERY, {dataPath}), nullptr, &hint);
      LogOff();
      return false;
    }
    if (!MayRunStatement(source.GetSourcePath().Mid(7), dataPath, query,
                         OraString(IDS_ORA_CONFIRM_STATEMENT, {dataPath, query}),
                         OraString(IDS_ORA_STATEMENT_REFUSED, {dataPath}))) {
      LogOff();
      return false;
    }
    if (!ReadRows(dataPath, query)) return false;
    if (m_rows == 0) {
      const CString hint = OraString(IDS_ORA_ACCESS_RIGHTS_HINT);
      ReportOracleError(OraString(IDS_ORA_ACCESS_RIGHTS), nullptr, &hint);
    }
    if (!RunStatement(u"PostImportQuery", IDS_ORA_POST_IMPORT_FAILED, IDS_ORA_CHECK_POST_IMPORT)) return false;
    LogOff();
    return true;
  } catch (const CUserAbort&) {
    manager->SetCanceled(true);
    source.Client().OCILogoff(source.ServiceContext(), source.ErrorHandle());
  } catch (const CXException& failure) {
    ReportOracleError(OraString(IDS_ORA_UNEXPECTED), failure.error, nullptr);
  } catch (const std::exception&) {
    ReportOracleError(OraString(IDS_ORA_UNEXPECTED), nullptr, nullptr);
  }
  return false;
}

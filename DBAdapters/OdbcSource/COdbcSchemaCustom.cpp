#include "OdbcSource/COdbcSchemaCustom.h"

#include <filesystem>
#include <string>

#include "OdbcSource/COdbcSource.h"
#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "OdbcStrings.h"
#include "OdbcValues.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CODBCDatabase.h"
#include "ZT5Wizard/CProjectUpdateGuard.h"
#include "ZT5Wizard/IImportProgress.h"
#include "ZT5Wizard/CRPSingleton.h"
#include "ZT5Wizard/RefreshRun.h"
#include "DBAdapters/ConnectionString.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"
#include "platform/ui/WinApp.h"

namespace {

std::u16string TrimmedOf(const CString& text, const char16_t* characters) {
  std::u16string units = text.str();
  units.erase(units.find_last_not_of(characters) + 1);
  units.erase(0, units.find_first_not_of(characters));
  return units;
}

// The comma-separated names, each trimmed of blanks; empty names are left out.
std::vector<CString> Names(const CString& list) {
  std::vector<CString> names;
  const std::u16string text = TrimmedOf(list, u", ");
  for (size_t start = 0; start <= text.size();) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string::npos) comma = text.size();
    CString name(text.substr(start, comma - start));
    if (!name.Trim().IsEmpty()) names.push_back(name);
    start = comma + 1;
  }
  return names;
}

}  // namespace

CImportManager* COdbcSchemaCustom::Manager() const { return m_adapter->GetManager(); }

CString COdbcSchemaCustom::DefinitionPath() const { return m_adapter->GetSourcePath().Mid(7); }

void COdbcSchemaCustom::Report(const CString& message, const CString* driverText, const CString& hint) {
  Manager()->PutMessage(kMessageFatal, DatabaseReport(message, driverText, hint).GetString(), -1);
}

void COdbcSchemaCustom::ReadSettings() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(ToUtf8(DefinitionPath().str())).parent_path();
  // Folders may be written the Windows way; a relative one, or none, is the definition's folder's.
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
  m_dateFormats.clear();
  for (CString item : Names(m_schema->GetValue(u"FieldsTimeFormat"))) {
    const int open = item.Find(u'('), close = item.Find(u')', open + 1);
    if (open < 0 || close < 0) continue;
    CString column = item.Left(open), format = item.Mid(open + 1, item.GetLength() - open - 2);
    m_dateFormats[column.Trim()] = format.Trim();
  }
}

CString COdbcSchemaCustom::QueryPath(const CString& key) const {
  const CString name = m_schema->GetValue(key);
  return name.IsEmpty() ? CString() : m_queryDir + u"/" + name;
}

bool COdbcSchemaCustom::Connect(CDatabase& database) {
  try {
    return database.OpenEx(m_connection, 0);
  } catch (const CDBException& failure) {
    Report(OdbcString(IDS_ODBC_CONNECTION_ERROR), &failure.m_strError,
           OdbcString(IDS_ODBC_CHECK_CONNECT, {DefinitionPath(), dbadapter::HideConnectionPasswords(m_connection)}));
    return false;
  }
}

bool COdbcSchemaCustom::MayRun(const CString& path, const CString& statement) {
  return MayRunStatement(DefinitionPath(), path, statement, OdbcString(IDS_ODBC_CONFIRM_STATEMENT, {path, statement}),
                         OdbcString(IDS_ODBC_STATEMENT_REFUSED, {path}));
}

bool COdbcSchemaCustom::RunStatement(CDatabase& database, const CString& key, UINT message, UINT hint) {
  const CString path = QueryPath(key);
  CString statement;
  if (path.IsEmpty() || !dbadapter::LoadQueryText(path, false, statement)) return true;
  if (!MayRun(path, statement)) return false;
  try {
    database.ExecuteSQL(statement);
    return true;
  } catch (const CDBException& failure) {
    Report(OdbcString(message), &failure.m_strError, OdbcString(hint, {path}));
    return false;
  }
}

bool COdbcSchemaCustom::ReadFieldNames(CRecordset& recordset) {
  const CString path = QueryPath(u"FieldsQuery");
  CString query;
  if (path.IsEmpty() || !dbadapter::LoadQueryText(path, false, query)) return true;
  if (!MayRun(path, query)) return false;
  try {
    recordset.Open(CRecordset::forwardOnly, query, 0);
    for (; !recordset.IsEOF(); recordset.MoveNext()) {
      CString column, field;
      recordset.GetFieldValue(0, column);
      recordset.GetFieldValue(1, field);
      m_fieldNames[column.Trim()] = field.Trim();
    }
  } catch (const CDBException& failure) {
    Report(OdbcString(IDS_ODBC_FIELDS_QUERY_FAILED), &failure.m_strError, OdbcString(IDS_ODBC_CHECK_FIELDS_QUERY, {path}));
  }
  recordset.Close();
  return true;
}

void COdbcSchemaCustom::SetRole(CFieldHeader& header, const CODBCFieldInfo& info) {
  CImportManager* manager = Manager();
  if (!m_fldPosition.IsEmpty() && m_fldPosition == info.m_strName) {
    if (manager->GetParamLong(adapterparam::kIdField, -1) == -1)
      manager->PutParamLong(adapterparam::kIdField, header.GetFieldDefId(), -1);
    header.SetExcluded(false);
  } else if (!m_fldReportsTo.IsEmpty() && m_fldReportsTo == info.m_strName) {
    // The manager's id links the boxes; it is no field of its own.
    if (manager->GetParamLong(adapterparam::kManagerIdField, -1) == -1)
      manager->PutParamLong(adapterparam::kManagerIdField, header.GetFieldDefId(), -1);
  } else {
    for (const CString& name : m_fieldsToImport)
      if (name.CompareNoCase(info.m_strName) == 0) header.SetExcluded(false);
  }
}

void COdbcSchemaCustom::AddColumns(CRecordset& recordset, std::vector<short>& fetchTypes, std::vector<int>& fullNameParts) {
  CRecordBuffer& records = static_cast<CGenericAdapter*>(m_adapter)->GetRecordBuffer();
  const short count = recordset.GetODBCFieldCount();
  for (short i = 0; i < count; ++i) {
    CODBCFieldInfo info;
    recordset.GetODBCFieldInfo(i, info);
    fetchTypes.push_back(odbcvalue::FetchTypeOf(info.m_nSQLType));
    // The position in the full name this column gives, or -1.
    int part = -1;
    for (size_t k = 0; k < m_fullName.size() && part < 0; ++k)
      if (m_fullName[k] == info.m_strName) part = static_cast<int>(k);
    fullNameParts.push_back(part);
    CFieldHeader* header = records.AddColumn();
    if (!header) throw CReadFailure{};
    const auto named = m_fieldNames.find(info.m_strName);
    const LONG schema = odbcvalue::SchemaOfSqlType(info.m_nSQLType);
    header->SetSchema(schema);
    header->SetName(named != m_fieldNames.end() ? named->second : info.m_strName);
    header->SetExcluded(true);
    if (schema == odbcvalue::kNumberSchema &&
        (info.m_nSQLType == odbcvalue::kSqlInteger || info.m_nSQLType == odbcvalue::kSqlSmallInt))
      header->SetNumberFormat();
    const auto format = m_dateFormats.find(info.m_strName);
    if (schema == odbcvalue::kDateSchema && format != m_dateFormats.end()) header->SetDateFormat(format->second);
    SetRole(*header, info);
  }
  if (m_fullName.empty()) return;
  CFieldHeader* fullName = records.AddColumn();
  if (!fullName) throw CReadFailure{};
  fullName->SetName(OdbcString(IDS_ODBC_FULL_NAME));
  fullName->SetSchema(odbcvalue::kTextSchema);
  fullName->SetExcluded(false);
}

bool COdbcSchemaCustom::ReadRows(CRecordset& recordset, const CString& path, const CString& query, IImportProgress* progress) {
  CImportManager* manager = Manager();
  try {
    if (progress) progress->Start(false, 0);
    recordset.Open(CRecordset::forwardOnly, query, 0);
    std::vector<short> fetchTypes;
    std::vector<int> fullNameParts;
    AddColumns(recordset, fetchTypes, fullNameParts);
    // The limit counts the records imported.
    const int limit = manager->GetImportLimit();
    const bool refreshing = IsRefreshProgress(*manager);
    if (refreshing) {
      TProgressTask task{true, -1, 0};
      CRPSingleton::instance().StartProgressTask(task);
    }
    for (int read = 0; !recordset.IsEOF(); ++read, recordset.MoveNext()) {
      m_noData = false;
      if (limit != -1 && read >= limit) break;
      if (progress && !progress->Step(m_row)) {
        manager->SetCanceled(true);
        return false;
      }
      if (refreshing) {
        CRPSingleton::instance().CheckAbort();
        CRPSingleton::instance().StepIt(read + 1);
      }
      if (!BeginRow()) throw CReadFailure{};
      std::vector<CString> parts(m_fullName.size());
      for (short i = 0; i < static_cast<short>(fetchTypes.size()); ++i) {
        XVariant value;
        try {
          CDBVariant read;
          recordset.GetFieldValue(i, read, fetchTypes[size_t(i)]);
          value = odbcvalue::ToXVariant(read);
        } catch (const CDBException&) {
        }
        AddVariant(value);
        if (fullNameParts[size_t(i)] >= 0) parts[size_t(fullNameParts[size_t(i)])] = odbcvalue::PartText(value);
      }
      if (m_fullName.empty()) continue;
      CString joined;
      for (const CString& part : parts)
        if (!part.IsEmpty()) joined += (joined.IsEmpty() ? u"" : u" ") + part;
      AddValue(joined);
    }
    recordset.Close();
    return true;
  } catch (const CDBException& failure) {
    Report(OdbcString(IDS_ODBC_DATA_QUERY_FAILED), &failure.m_strError, OdbcString(IDS_ODBC_CHECK_DATA_QUERY, {path}));
  } catch (const CReadFailure&) {
    Report(OdbcString(IDS_ODBC_DATA_QUERY_FAILED), nullptr, OdbcString(IDS_ODBC_CHECK_DATA_QUERY, {path}));
  }
  return false;
}

bool COdbcSchemaCustom::Import() {
  auto* adapter = dynamic_cast<CGenericAdapter*>(m_adapter);
  if (!adapter || !m_schema) return false;
  CImportManager* manager = adapter->GetManager();
  ImportProgressPtr progress(manager->IsNeedProgress() ? DoXImportProgress(AfxGetMainWnd(), true) : nullptr);
  ReadSettings();
  const CString dataPath = QueryPath(u"DataQuery");
  if (dataPath.IsEmpty()) return false;
  adapter->GetRecordBuffer().Reset();
  CODBCDatabase database;
  CProjectUpdateGuard guard(manager->GetXProject(), true, 0);
  CRecordset recordset(&database);
  try {
    if (!Connect(database) || !RunStatement(database, u"PreImportQuery", IDS_ODBC_PRE_IMPORT_FAILED, IDS_ODBC_CHECK_PRE_IMPORT))
      return false;
    if (!ReadFieldNames(recordset)) return false;
    m_noData = true;
    CString query;
    if (!dbadapter::LoadQueryText(dataPath, false, query)) {
      Report(OdbcString(IDS_ODBC_NO_DATA_QUERY, {dataPath}), nullptr, OdbcString(IDS_ODBC_CHECK_DATA_QUERY_KEY, {DefinitionPath()}));
      return false;
    }
    if (!MayRun(dataPath, query)) return false;
    if (!ReadRows(recordset, dataPath, query, progress.get())) return false;
    if (m_noData) Report(OdbcString(IDS_ODBC_ACCESS_RIGHTS), nullptr, OdbcString(IDS_ODBC_ACCESS_RIGHTS_HINT));
    if (!RunStatement(database, u"PostImportQuery", IDS_ODBC_POST_IMPORT_FAILED, IDS_ODBC_CHECK_POST_IMPORT)) return false;
    database.Close();
    return !m_noData;
  } catch (const CDBException& failure) {
    Report(OdbcString(IDS_ODBC_UNEXPECTED), &failure.m_strError, u"");
  } catch (const std::exception&) {
    Report(OdbcString(IDS_ODBC_UNEXPECTED), nullptr, u"");
  }
  return false;
}

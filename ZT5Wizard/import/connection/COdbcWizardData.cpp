#include "import/connection/COdbcWizardData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DBAdapters/ConnectionString.h"
#include "DBAdapters/DefinitionFile.h"
#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/CODBCDatabase.h"
#include "platform/Database.h"
#include "platform/OleDate.h"
#include "platform/Secret.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

CString WithoutBraces(const CString& driver) {
  std::u16string units = driver.str();
  units.erase(units.find_last_not_of(u"{}") + 1);
  units.erase(0, units.find_first_not_of(u"{}"));
  return CString(units);
}

CString Sealed(const CString& password) {
  std::string sealed;
  return secret::Seal(ToUtf8(password.str()), sealed) ? FromUtf8(sealed) : CString();
}

}  // namespace

COdbcWizardData::COdbcWizardData(const CString& path) {
  const dbadapter::CIniFile file(path);
  if (const dbadapter::CIniSection* connect = file.GetSection(u"CONNECT")) {
    for (int i = 0; i < connect->GetCount(); ++i) {
      const dbadapter::CIniParameter entry = connect->GetParameter(i);
      if (entry.key.CompareNoCase(u"driver") == 0) m_strDriver = entry.value;
      else if (entry.key.CompareNoCase(u"dsn") == 0) m_strDataSource = entry.value;
      else if (entry.key.CompareNoCase(u"uid") == 0) m_strUser = entry.value;
      else if (entry.key.CompareNoCase(u"pwd") == 0) {
        std::string plain;
        m_strPassword = secret::Open(ToUtf8(entry.value.str()), plain) ? FromUtf8(plain) : entry.value;
      } else if (!entry.key.IsEmpty() && !entry.value.IsEmpty()) m_mapAttributes[entry.key] = entry.value;
    }
  }
  m_strQueryFolder = ICommonConnectionWizardData::StripFileName(path);
  SetQueryFolder(m_strQueryFolder);
  ReadSchema(file);
  InitFolders(path);
}

CString COdbcWizardData::BuildDefaultQuery(const CString& table) {
  CString name = table;
  if (!m_strQuote.IsEmpty()) {
    name.Replace(m_strQuote.GetString(), (m_strQuote + m_strQuote).GetString());
    name = m_strQuote + name + m_strQuote;
  }
  return u"SELECT * FROM " + name;
}

void COdbcWizardData::BuildConnectString(CString& text) {
  text.Empty();
  if (!m_strDataSource.IsEmpty()) text += u"DSN=" + dbadapter::QuoteConnectionValue(m_strDataSource) + u";";
  // A data source names its own driver: the driver manager takes the driver from it.
  if (!m_strDriver.IsEmpty() && m_strDataSource.IsEmpty()) text += u"DRIVER={" + WithoutBraces(m_strDriver) + u"};";
  if (!m_strUser.IsEmpty()) text += u"UID=" + dbadapter::QuoteConnectionValue(m_strUser) + u";";
  if (!m_strPassword.IsEmpty()) text += u"PWD=" + dbadapter::QuoteConnectionValue(m_strPassword) + u";";
  for (const auto& [key, value] : m_mapAttributes)
    if (!key.IsEmpty() && !value.IsEmpty()) text += key + u"=" + dbadapter::QuoteConnectionValue(value) + u";";
}

void COdbcWizardData::ParseConnectString(const CString& text) {
  std::map<CString, CString> pairs;
  dbadapter::SplitConnectionString(text, pairs);
  if (pairs.empty()) return;
  m_mapAttributes.clear();
  m_strDataSource.Empty();
  m_strDriver.Empty();
  m_strUser.Empty();
  m_strPassword.Empty();
  for (const auto& [key, value] : pairs) {
    if (key.CompareNoCase(u"DSN") == 0) m_strDataSource = value;
    else if (key.CompareNoCase(u"Driver") == 0) m_strDriver = value;
    else if (key.CompareNoCase(u"UID") == 0 || key.CompareNoCase(u"LOGIN") == 0) m_strUser = value;
    else if (key.CompareNoCase(u"PWD") == 0 || key.CompareNoCase(u"PASSWORD") == 0) m_strPassword = value;
    else m_mapAttributes[key] = value;
  }
}

bool COdbcWizardData::Open(CDatabase& database) {
  CString text;
  BuildConnectString(text);
  if (database.OpenEx(text, CDatabase::noOdbcDialog)) {
    m_strQuote = database.GetIdentifierQuoteChar();
    return true;
  }
  m_strError = u"Cannot open database connection";
  return false;
}

void COdbcWizardData::Run(CDatabase& database, int index) {
  if (!m_strQueryText[index].IsEmpty()) database.ExecuteSQL(m_strQueryText[index]);
}

bool COdbcWizardData::Connect(int* openResult) {
  m_strError.Empty();
  if (openResult) *openResult = -1;
  try {
    CODBCDatabase database;
    CString text;
    BuildConnectString(text);
    const bool opened = database.OpenEx(text, 0);
    if (openResult) *openResult = opened ? 1 : 0;
    if (!opened) return false;
    m_strQuote = database.GetIdentifierQuoteChar();
    const CString driver = m_strDriver;
    ParseConnectString(database.GetConnect().Mid(5));
    if (m_strDriver.IsEmpty()) m_strDriver = driver;
    database.Close();
    return true;
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
    return false;
  }
}

bool COdbcWizardData::ConnectThroughTemporaryDsn() {
  m_strError.Empty();
  std::vector<CString> attributes;
  for (const auto& [key, value] : m_mapAttributes)
    if (key.CompareNoCase(u"DSN") != 0) attributes.push_back(key + u"=" + value);
  if (!attributes.empty()) {
    if (!m_strUser.IsEmpty()) attributes.push_back(u"UID=" + m_strUser);
    if (!m_strPassword.IsEmpty()) attributes.push_back(u"PWD=" + m_strPassword);
  }
  const CString driver = WithoutBraces(m_strDriver);
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const CString name = FromUtf8("Zentara temporary DSN." + std::to_string(uint32_t(stamp)));
  if (!AddOdbcUserDataSource(driver, name, attributes, m_strError)) return false;
  std::map<CString, CString> values;
  const bool read = ReadOdbcUserDataSource(name, values);
  RemoveOdbcUserDataSource(name);
  for (const auto& [key, value] : values)
    if (!key.IsEmpty() && !value.IsEmpty() && key.CompareNoCase(u"Driver") != 0) m_mapAttributes[key] = value;
  return read;
}

bool COdbcWizardData::LoadTables() {
  m_tables = {};
  m_strError.Empty();
  try {
    CODBCDatabase database;
    if (!Open(database)) return false;
    CRecordset tables(&database);
    tables.OpenTables(u"TABLE,SYSTEM TABLE,VIEW");
    const bool sheets = m_strDriver.Find(u"Excel") >= 0;
    for (; !tables.IsEOF(); tables.MoveNext()) {
      CString name, type;
      tables.GetFieldValue(2, name);
      tables.GetFieldValue(3, type);
      const int kind = type == u"TABLE" ? kDataTable : type == u"VIEW" ? kDataView : type == u"SYSTEM TABLE" ? kDataSystemTable : -1;
      if (kind != kDataTable && kind != kDataView && !sheets) continue;
      m_tables.names.push_back(name);
      m_tables.types.push_back(kind);
    }
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
    return false;
  }
  return !m_tables.names.empty();
}

bool COdbcWizardData::LoadColumns() {
  m_arrColumns.clear();
  try {
    CODBCDatabase database;
    if (!Open(database)) return false;
    Run(database, kPreImport);
    CRecordset rows(&database);
    rows.Open(CRecordset::forwardOnly, m_strQueryText[kDataQuery]);
    for (short i = 0; i < rows.GetODBCFieldCount(); ++i) {
      CODBCFieldInfo info;
      rows.GetODBCFieldInfo(i, info);
      m_arrColumns.push_back(info.m_strName);
    }
    rows.Close();
    Run(database, kPostImport);
    return true;
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
    return false;
  }
}

bool COdbcWizardData::ExecuteQuery(int index) {
  try {
    CODBCDatabase database;
    if (!Open(database)) return false;
    database.ExecuteSQL(m_strQueryText[index]);
    return true;
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
    return false;
  }
}

CString COdbcWizardData::ValueText(const CDBVariant& value, const CString& dateFormat) {
  char number[64] = "";
  switch (value.m_dwType) {
    case DBVT_NULL: return {};
    case DBVT_BOOL: return value.m_boolVal ? u"1" : u"0";
    case DBVT_UCHAR: std::snprintf(number, sizeof number, "%d", value.m_chVal); break;
    case DBVT_SHORT: std::snprintf(number, sizeof number, "%d", value.m_iVal); break;
    case DBVT_LONG: std::snprintf(number, sizeof number, "%d", int(value.m_lVal)); break;
    case DBVT_SINGLE: std::snprintf(number, sizeof number, "%f", double(value.m_fltVal)); break;
    case DBVT_DOUBLE: std::snprintf(number, sizeof number, "%f", value.m_dblVal); break;
    case DBVT_DATE: {
      const DBTIMESTAMP& stamp = value.m_date;
      COleDateParts parts{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second};
      COleDateParts check;
      const double date = PartsToOleDate(parts);
      if (stamp.year < 100 || stamp.year > 9999 || !OleDateToParts(date, check) || check.day != stamp.day)
        return u"Invalid DateTime";
      std::u16string text;
      CLocaleService().FormatDate(text, date, dateFormat.GetString(), nullptr);
      return CString(text).Trim();
    }
    case DBVT_STRING: case DBVT_WSTRING: case DBVT_ASTRING: return CString(value.m_strVal).Trim();
    case DBVT_BINARY: return u"BINARY DATA";
    default: return u"UNKNOWN TYPE VALUE";
  }
  return FromUtf8(number);
}

bool COdbcWizardData::FillPreview(CListCtrl& list, int limit) {
  list.DeleteAllItems();
  while (list.GetColumnCount() > 0) list.DeleteColumn(0);
  CODBCDatabase database;
  try {
    if (!Open(database)) return false;
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
    return false;
  }
  bool filled = false;
  try {
    Run(database, kPreImport);
    std::map<CString, CString> displayNames;
    CRecordset rows(&database);
    if (!m_strQueryText[kFieldsQuery].IsEmpty()) {
      rows.Open(CRecordset::forwardOnly, m_strQueryText[kFieldsQuery]);
      for (; rows.GetODBCFieldCount() >= 2 && !rows.IsEOF(); rows.MoveNext()) {
        CString column, shown;
        rows.GetFieldValue(0, column);
        rows.GetFieldValue(1, shown);
        displayNames[column.Trim()] = shown.Trim();
      }
      rows.Close();
    }
    rows.Open(CRecordset::forwardOnly, m_strQueryText[kDataQuery]);
    // Per result column: shown as a column of its own, and the name part it gives (0 for none).
    struct CPreviewColumn {
      bool shown = false;
      int part = 0;
      short fetchType = 0;
      CString format;
    };
    std::vector<CPreviewColumn> columns(size_t(rows.GetODBCFieldCount()));
    const CString* parts[] = {&m_strNamePart1, &m_strNamePart2, &m_strNamePart3};
    for (short i = 0; i < rows.GetODBCFieldCount(); ++i) {
      CODBCFieldInfo info;
      rows.GetODBCFieldInfo(i, info);
      CPreviewColumn& column = columns[size_t(i)];
      const short type = CRecordset::GetDefaultFieldType(info.m_nSQLType);
      column.fetchType = type == odbctype::kChar ? odbctype::kWideChar : type;
      CString lower = info.m_strName;
      column.format = m_mapTimeFormats[lower.MakeLower()];
      column.shown = std::any_of(m_arrFieldsToImport.begin(), m_arrFieldsToImport.end(),
                                 [&](const CString& name) { return name.CompareNoCase(info.m_strName) == 0; });
      for (int k = 0; k < 3 && column.part == 0; ++k)
        if (!parts[k]->IsEmpty() && parts[k]->CompareNoCase(info.m_strName) == 0) column.part = k + 1;
      if (!column.shown) continue;
      const auto named = displayNames.find(info.m_strName);
      list.InsertColumn(list.GetColumnCount(), (named != displayNames.end() ? named->second : info.m_strName).GetString());
    }
    const bool fullName = !m_strNamePart1.IsEmpty() || !m_strNamePart2.IsEmpty() || !m_strNamePart3.IsEmpty();
    if (fullName) list.InsertColumn(list.GetColumnCount(), u"Full Name");
    for (int row = 0; !rows.IsEOF() && limit != 0; ++row, rows.MoveNext()) {
      if (limit > 0) --limit;
      list.InsertItem(row, u"");
      CString partTexts[3];
      int cell = 0;
      for (short i = 0; i < short(columns.size()); ++i) {
        const CPreviewColumn& column = columns[size_t(i)];
        if (!column.shown && column.part == 0) continue;
        CString text = u"NULL";
        try {
          CDBVariant value;
          rows.GetFieldValue(i, value, column.fetchType);
          text = ValueText(value, column.format);
        } catch (const CDBException&) {
        }
        if (column.shown) list.SetItemText(row, cell++, text.GetString());
        if (column.part > 0) partTexts[column.part - 1] = text;
      }
      if (!fullName) continue;
      CString joined;
      for (const CString& part : partTexts)
        if (!part.IsEmpty()) joined += (joined.IsEmpty() ? u"" : u" ") + part;
      list.SetItemText(row, cell, joined.GetString());
    }
    rows.Close();
    filled = true;
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
  }
  try {
    Run(database, kPostImport);
  } catch (const CDBException& failure) {
    m_strError = failure.m_strError;
  }
  for (int i = 0; i < list.GetColumnCount(); ++i) list.SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
  return filled;
}

bool COdbcWizardData::ListDrivers(std::vector<CString>& drivers) { return ListOdbcDrivers(drivers, m_strError); }

bool COdbcWizardData::ListDataSources(std::vector<DSNData>& sources) {
  bool listed = true;
  for (bool system : {true, false}) {
    std::vector<COdbcDataSource> found;
    listed = ListOdbcDataSources(system, found, m_strError) && listed;
    for (const COdbcDataSource& source : found) sources.push_back({source.name, source.driver, system});
  }
  return listed;
}

void COdbcWizardData::SelectDataSource(const DSNData& entry) {
  ICommonConnectionWizardData::SelectDataSource(entry);
  m_mapAttributes.clear();
}

void COdbcWizardData::SelectDriver(const CString& driver) {
  ICommonConnectionWizardData::SelectDriver(driver);
  m_mapAttributes.clear();
}

bool COdbcWizardData::SaveConnectionFile(CString& path, bool askOverwrite) {
  for (;;) {
    if (StripFileName(path).IsEmpty()) {
      AfxMessageBox(u"Select correct folder please", MB_OK | MB_ICONERROR);
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    SetQueryFolder(StripFileName(path));
    dbadapter::CIniFile file;
    auto connect = std::make_unique<dbadapter::CIniSection>(u"CONNECT");
    if (!m_strDriver.IsEmpty()) connect->Append({u"DRIVER", m_strDriver});
    if (!m_strDataSource.IsEmpty()) connect->Append({u"DSN", m_strDataSource});
    if (!m_strUser.IsEmpty()) connect->Append({u"UID", m_strUser});
    if (!m_strPassword.IsEmpty() && !m_bAskLogin) connect->Append({u"PWD", Sealed(m_strPassword)});
    for (const auto& [key, value] : m_mapAttributes) connect->Append({key, value});
    file.SetSection(std::move(connect));
    CString name = path.Mid(StripFileName(path).GetLength());
    if (name.Right(5).CompareNoCase(u".odbc") == 0) name = name.Left(name.GetLength() - 5);
    m_strQueryFile[kDataQuery] = name + u".sql";
    if (!WriteSchema(file)) return false;
    std::error_code error;
    if (askOverwrite && std::filesystem::exists(std::filesystem::path(ToUtf8(path.str())), error) &&
        AfxMessageBox((path + u"\r\nalready exists. Do you want to overwrite it?").GetString(), MB_YESNO) != IDYES) {
      if (!BrowseSaveFile(path)) return false;
      continue;
    }
    if (file.Save(path)) return true;
    AfxMessageBox((u"Failed to save file " + path).GetString(), MB_OK);
    return false;
  }
}

bool COdbcWizardData::ConfigureDataSource(CWnd*, const DSNData& entry) {
  return ConfigureOdbcDataSource(entry.m_bSystem, WithoutBraces(entry.description), entry.name, m_strError);
}

bool COdbcWizardData::CreateDataSource(CWnd*) { return CreateOdbcDataSource(m_strError); }

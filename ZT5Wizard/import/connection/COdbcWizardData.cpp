#include "import/connection/COdbcWizardData.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "DBAdapters/ConnectionString.h"
#include "DBAdapters/DefinitionFile.h"
#include "ZT5Wizard/CODBCDatabase.h"
#include "platform/Database.h"
#include "platform/Secret.h"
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
  if (!m_strDriver.IsEmpty()) text += u"DRIVER={" + WithoutBraces(m_strDriver) + u"};";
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

bool COdbcWizardData::SaveConnectionFile(const CString& path, bool askOverwrite) {
  SetQueryFolder(StripFileName(path));
  if (StripFileName(path).IsEmpty()) {
    AfxMessageBox(u"Select correct folder please", MB_OK | MB_ICONERROR);
    return false;
  }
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
      AfxMessageBox((path + u"\\r\\nalready exists. Do you want to overwrite it?").GetString(), MB_YESNO) != IDYES)
    return false;
  if (file.Save(path)) return true;
  AfxMessageBox((u"Failed to save file " + path).GetString(), MB_OK);
  return false;
}

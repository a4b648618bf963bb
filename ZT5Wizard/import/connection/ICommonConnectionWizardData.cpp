#include "import/connection/ICommonConnectionWizardData.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "DBAdapters/QueryText.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "platform/UserFolders.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char16_t* kQueryKeys[] = {u"PreImportQuery", u"PostImportQuery", u"FieldsQuery", u"DataQuery"};
constexpr const char16_t* kDefaultFiles[] = {u"PreImport.sql", u"PostImport.sql", u"FieldsQuery.sql", u"DataQuery.sql"};

CString Trimmed(const CString& text, const char16_t* characters) {
  std::u16string units = text.str();
  units.erase(units.find_last_not_of(characters) + 1);
  units.erase(0, units.find_first_not_of(characters));
  return CString(units);
}

CString Joined(const std::vector<CString>& items) {
  CString text;
  for (const CString& item : items) text += (text.IsEmpty() ? u"" : u",") + item;
  return text;
}

// A folder without separators at its end; the root keeps its own.
CString WithoutTrailingSeparators(const CString& folder) {
  std::u16string units = folder.str();
  while (units.size() > 1 && (units.back() == u'/' || units.back() == u'\\')) units.pop_back();
  return CString(units);
}

std::filesystem::path PathOf(const CString& text) { return std::filesystem::path(ToUtf8(text.str())); }

// The table a main data query reads from: the name after "from ", without its quotes.
CString TableOfQuery(const CString& query) {
  CString lower = query;
  lower.MakeLower();
  std::u16string text = lower.str();
  std::replace(text.begin(), text.end(), u'\r', u' ');
  std::replace(text.begin(), text.end(), u'\n', u' ');
  const size_t from = text.find(u"from ");
  if (from == std::u16string::npos) return {};
  size_t start = from + 5;
  const bool quoted = start < text.size() && std::u16string_view(u"'[]\"").find(text[start]) != std::u16string_view::npos;
  if (quoted) ++start;
  size_t end = quoted ? text.find_first_of(u"'[]\"", start) : text.find(u' ', start);
  if (end == std::u16string::npos) end = text.size();
  return query.Mid(int(start), int(end - start));
}

}  // namespace

bool IsTrueText(const CString& text) {
  for (const char16_t* word : {u"1", u"yes", u"on", u"true"})
    if (text.CompareNoCase(word) == 0) return true;
  return false;
}

void SplitCommaList(const CString& text, std::vector<CString>& items) {
  const std::u16string& units = text.str();
  for (size_t start = 0; start <= units.size();) {
    size_t comma = units.find(u',', start);
    if (comma == std::u16string::npos) comma = units.size();
    CString item(units.substr(start, comma - start));
    if (!item.Trim().IsEmpty()) items.push_back(item);
    start = comma + 1;
  }
}

void ParseTimeFormats(const CString& text, std::map<CString, CString>& formats) {
  formats.clear();
  const std::u16string& units = text.str();
  for (size_t start = 0; start < units.size();) {
    size_t end = units.find(u"),", start);
    const bool last = end == std::u16string::npos;
    if (last) end = units.size();
    CString entry(units.substr(start, end - start));
    if (last) entry = Trimmed(entry, u")");
    const int open = entry.Find(u'(');
    if (open >= 0) {
      CString name = entry.Left(open);
      formats[name.MakeLower()] = entry.Mid(open + 1);
    }
    start = end + 2;
  }
}

ICommonConnectionWizardData::ICommonConnectionWizardData() = default;
ICommonConnectionWizardData::~ICommonConnectionWizardData() = default;

void ICommonConnectionWizardData::SelectDataSource(const DSNData& entry) {
  m_strDataSource = entry.name;
  m_strDriver = entry.description;
  m_tables = {};
}

void ICommonConnectionWizardData::SelectDriver(const CString& driver) {
  m_strDriver = driver;
  m_strDataSource.Empty();
  m_strUser.Empty();
  m_strPassword.Empty();
}

CString ICommonConnectionWizardData::StripFileName(const CString& path) {
  const int last = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return last < 0 ? CString() : path.Left(last + 1);
}

void ICommonConnectionWizardData::InitFolders(const CString& path) {
  CString folder = WithoutTrailingSeparators(StripFileName(path));
  if (folder.IsEmpty()) folder = FromUtf8(GetDocumentsFolder());
  if (m_strQueryFolder.IsEmpty()) m_strQueryFolder = folder;
  for (int i = 0; i < kQueryCount; ++i)
    if (m_strQueryFile[i].IsEmpty()) m_strQueryFile[i] = kDefaultFiles[i];
  m_strFolder = m_strQueryFolder;
}

bool ICommonConnectionWizardData::SetQueryFileName(int index, const CString& name) {
  m_strQueryFile[index] = Trimmed(CString(name).Trim(), u"\\/");
  return !m_strQueryFile[index].IsEmpty();
}

bool ICommonConnectionWizardData::SetQueryFolder(const CString& path) {
  m_strQueryFolder = WithoutTrailingSeparators(path);
  return !m_strQueryFolder.IsEmpty();
}

bool ICommonConnectionWizardData::LoadQueryFile(int index, const CString& path) {
  if (m_strQueryFile[index].IsEmpty()) return false;
  const CString file = path.IsEmpty() ? m_strQueryFolder + u"/" + m_strQueryFile[index] : path;
  CString text;
  if (!dbadapter::LoadQueryText(file, false, text)) return false;
  m_strQueryText[index] = text;
  return true;
}

void ICommonConnectionWizardData::ReadSchema(const dbadapter::CIniFile& file) {
  const dbadapter::CIniSection* schema = file.GetSection(u"SCHEMA");
  if (!schema) return;
  m_bAskLogin = IsTrueText(schema->GetValue(u"AskLogin"));
  if (const CString folder = schema->GetValue(u"QueryDir"); !folder.IsEmpty()) SetQueryFolder(folder);
  for (int i = 0; i < kQueryCount; ++i) {
    SetQueryFileName(i, schema->GetValue(kQueryKeys[i]));
    if (!m_strQueryFile[i].IsEmpty()) LoadQueryFile(i);
  }
  m_strTable = TableOfQuery(m_strQueryText[kDataQuery]);
  m_strFldPosition = schema->GetValue(u"FldPosition");
  m_strFldReportsTo = schema->GetValue(u"FldReportsTo");
  ParseTimeFormats(schema->GetValue(u"FieldsTimeFormat"), m_mapTimeFormats);
  m_arrFieldsToImport.clear();
  SplitCommaList(schema->GetValue(u"FieldsToImport"), m_arrFieldsToImport);
  std::vector<CString> parts;
  SplitCommaList(schema->GetValue(u"FieldsFullName"), parts);
  parts.resize(3);
  m_strNamePart1 = parts[0];
  m_strNamePart2 = parts[1];
  m_strNamePart3 = parts[2];
}

bool ICommonConnectionWizardData::WriteSchema(dbadapter::CIniFile& file) {
  auto schema = std::make_unique<dbadapter::CIniSection>(u"SCHEMA");
  schema->Append({u"AskLogin", m_bAskLogin ? u"yes" : u"no"});
  schema->Append({u"FldPosition", m_strFldPosition});
  schema->Append({u"FldReportsTo", m_strFldReportsTo});
  std::vector<CString> formats;
  for (const auto& [name, format] : m_mapTimeFormats) formats.push_back(name + u"(" + format + u")");
  schema->Append({u"FieldsTimeFormat", Joined(formats)});
  schema->Append({u"FieldsToImport", Joined(m_arrFieldsToImport)});
  std::vector<CString> parts;
  for (const CString* part : {&m_strNamePart1, &m_strNamePart2, &m_strNamePart3})
    if (!part->IsEmpty()) parts.push_back(*part);
  schema->Append({u"FieldsFullName", Joined(parts)});
  std::error_code error;
  const std::filesystem::path folder = PathOf(m_strQueryFolder);
  if (!std::filesystem::is_directory(folder, error)) {
    const CString question = u"Folder " + m_strQueryFolder + u" not found. Do you want to create it?";
    if (AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES ||
        !std::filesystem::create_directories(folder, error))
      return false;
  }
  for (int i = 0; i < kQueryCount; ++i) {
    if (m_strQueryText[i].IsEmpty() || m_strQueryFile[i].IsEmpty()) continue;
    const CString path = m_strQueryFolder + u"/" + m_strQueryFile[i];
    CString text = m_strQueryText[i];
    text.Trim().Replace(u"\n \r\t", u" ");
    if (!dbadapter::SaveQueryText(text, path, false)) {
      AfxMessageBox((u"Failed to save file " + path).GetString(), MB_OK);
      return false;
    }
  }
  schema->Append({u"QueryDir", m_strQueryFolder});
  for (int i = 0; i < kQueryCount; ++i)
    if (!m_strQueryText[i].IsEmpty()) schema->Append({kQueryKeys[i], m_strQueryFile[i]});
  file.SetSection(std::move(schema));
  return true;
}

bool ICommonConnectionWizardData::BrowseSaveFile(CString& path, bool queryFile) {
  const CString extension = queryFile ? CString(u".sql") : GetFileExtension();
  const struct {
    const char16_t* extension;
    const char16_t* filter;
  } filters[] = {{u".sql", u"SQL query files (*.sql)|*.sql|"},
                 {u".ora", u"Oracle files (*.ora)|*.ora|"},
                 {u".sqlsrv", u"SQL Server files (*.sqlsrv)|*.sqlsrv|"},
                 {u".oledb", u"OLE DB files (*.oledb)|*.oledb|"}};
  CString filter = u"ODBC files (*.odbc)|*.odbc|";
  for (const auto& entry : filters)
    if (extension == entry.extension) filter = entry.filter;
  const CString folder = StripFileName(path), name = path.Mid(folder.GetLength());
  CZTFileDialog dialog(FALSE, extension.Mid(1).GetString(), name.GetString(), OFN_HIDEREADONLY, filter.GetString(),
                       AfxGetMainWnd(), 0);
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  dialog.SetHelpID(240);
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  return true;
}

CString ICommonConnectionWizardData::MakeDefaultFileName() {
  CString lower = m_strTable;
  lower.MakeLower();
  CString word;
  for (char16_t c : lower.str()) {
    if (c < u'a' || c > u'z') break;
    word += c;
  }
  return m_strFolder + u"/" + (word.IsEmpty() ? CString(u"import") : word) + GetFileExtension();
}

bool ICommonConnectionWizardData::GetDataSource(DSNData& entry) const {
  entry.name = m_strDataSource;
  entry.description = Trimmed(m_strDriver, u"{}");
  return true;
}

void ICommonConnectionWizardData::SetTable(const CString& name) {
  if (name == m_strTable) return;
  m_arrColumns.clear();
  m_strTable = name;
  m_strQueryText[kDataQuery] = BuildDefaultQuery(name);
}

void ICommonConnectionWizardData::IncludeColumn(int index, bool include) {
  if (index < 0 || index >= int(m_arrColumns.size())) return;
  const CString& column = m_arrColumns[size_t(index)];
  const auto found = std::find_if(m_arrFieldsToImport.begin(), m_arrFieldsToImport.end(),
                                  [&](const CString& name) { return name.CompareNoCase(column) == 0; });
  if (found != m_arrFieldsToImport.end()) m_arrFieldsToImport.erase(found);
  if (include) m_arrFieldsToImport.push_back(column);
}

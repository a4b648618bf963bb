#include "Widgetry/SelectFieldsDlg.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

// A file far larger than any list of fields is not read.
constexpr std::streamoff kLargestFile = 16 << 20;
constexpr DWORD kLoadFailed = 0xFFFFFFFF;

std::map<CString, int>& TypeNames() {
  static std::map<CString, int> names;
  return names;
}
std::map<CString, int>& CategoryNames() {
  static std::map<CString, int> names;
  return names;
}

// Lower-case, without any space, as the names are compared.
CString Key(const std::string& utf8) {
  CString text = FromUtf8(utf8);
  text.Replace(u" ", u"");
  text.MakeLower();
  return text;
}

// The element's own text: its text and CDATA children, so that no entity is ever substituted.
std::string OwnText(xmlNodePtr node) {
  std::string text;
  for (xmlNodePtr child = node->children; child; child = child->next)
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      text += reinterpret_cast<const char*>(child->content);
  return text;
}

int Lookup(const std::map<CString, int>& names, xmlNodePtr node, const char* attribute, int fallback) {
  std::string value;
  if (!xml::GetAttribute(node, attribute, value)) return fallback;
  const auto found = names.find(Key(value));
  return found == names.end() ? fallback : found->second;
}

EFieldSchema SchemaOf(int type, int category) {
  if (category == 7) return efsName;
  if (category == 10) return efsMoney;
  if (category == 11) return efsPercentage;
  if (type == eftPicture) category = 12;
  if (type == eftDate) category = 8;
  // Numbers have one category of their own: a number with a text category, or text with the
  // number category, would be a schema that no field has.
  if ((type == eftAmount) != (category == 9)) return efsNumber;
  return EFieldSchema((category << 8) + type);
}

}  // namespace

void CPredefinedFieldsXml::InitNameTables() {
  std::map<CString, int>& types = TypeNames();
  if (types.empty()) types = {{u"text", 1}, {u"number", 4}, {u"picture", 5}, {u"date", 6}};
  std::map<CString, int>& categories = CategoryNames();
  if (!categories.empty()) return;
  const std::pair<const WCHAR*, int> all[] = {
      {u"general", 1},   {u"", 1},          {u"zip", 2},         {u"zipcode", 2},
      {u"zipcode+4", 3}, {u"zip4", 3},      {u"phonenumber", 4}, {u"telephone", 4},
      {u"phone", 4},     {u"socialsecuritynumber", 5},           {u"ssn", 5},
      {u"title", 6},     {u"appointment", 6}, {u"name", 7},      {u"personname", 7},
      {u"number", 9},    {u"amount", 9},    {u"currency", 10},   {u"money", 10},
      {u"percentage", 11}, {u"percent", 11}, {u"e-mail", 13},    {u"email", 13},
  };
  for (const auto& [name, category] : all) categories[name] = category;
}

bool CPredefinedFieldsXml::Load(const CString& path) {
  std::ifstream file(ToUtf8(path.str()), std::ios::binary);
  std::string bytes;
  if (file) {
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0);
    if (size >= 0 && size <= kLargestFile) {
      bytes.resize(size_t(size));
      if (!file.read(bytes.data(), size)) bytes.clear();
    }
  }
  if (!file || bytes.empty()) {
    m_nodes.clear();
    m_error.Empty();
    m_error += u"Failed during loading of xml file ";
    m_error += path;
    m_error += u".";
    m_code = kLoadFailed;
    return false;
  }
  return Load(bytes.data(), bytes.size(), path);
}

bool CPredefinedFieldsXml::Load(const void* data, size_t size, const CString& path) {
  m_nodes.clear();
  m_error.Empty();
  m_code = 0;
  if (!m_document.Parse(data, size)) {
    m_error = u"Failed during loading of xml file ";
    m_error += path;
    m_error += u".";
    m_code = kLoadFailed;
    return false;
  }
  xmlNodePtr root = m_document.Root();
  if (!root) {
    m_error = u"Failed during XML get_documentElement.";
    m_code = 1;
    return false;
  }
  for (xmlNodePtr child = root->children; child; child = child->next) m_nodes.push_back(child);
  InitNameTables();
  return true;
}

bool CPredefinedFieldsXml::GetField(int index, PredefinedField& field) const {
  if (index < 0 || index >= GetCount()) return false;
  xmlNodePtr node = m_nodes[size_t(index)];
  if (!node || node->type != XML_ELEMENT_NODE) return false;
  field.name = FromUtf8(OwnText(node));
  const int type = Lookup(TypeNames(), node, "Type", 1);
  const int category = Lookup(CategoryNames(), node, "Category", 1);
  field.schema = SchemaOf(type, category);
  std::string link;
  field.hyperlinked = xml::GetAttribute(node, "Link", link) && Key(link) == u"true";
  return true;
}

CString PredefinedTypeName(EFieldSchema schema) {
  switch (schema & 0xFF) {
    case eftText: case eftName: return XGetFieldSchemaName(efsGeneral, true);
    case eftMoney: case eftAmount: return XGetFieldSchemaName(efsNumber, false);
    case eftPicture: return XGetFieldSchemaName(efsPicture, false);
    case eftDate: return XGetFieldSchemaName(efsDate, false);
    default: return CString();
  }
}

CString PredefinedCategoryName(EFieldSchema schema) {
  switch ((schema >> 8) & 0xFF) {
    case 1: case 8: case 12: return CString();
    default: return XGetFieldSchemaName(EFieldSchema(schema & ~efsCalculated), false);
  }
}

// The dialog

BEGIN_MESSAGE_MAP(CSelectFieldsDlg, CHelpDlg)
ON_NOTIFY(LVN_ITEMCHANGED, CSelectFieldsDlg::IDC_FIELDS, OnItemChanged)
END_MESSAGE_MAP()

CSelectFieldsDlg::CSelectFieldsDlg(IFieldReciever* receiver, CWnd* parent)
    : CHelpDlg(IDD, parent), m_pReceiver(receiver), m_path(FilePath()) {}

CString CSelectFieldsDlg::FilePath() {
  CString folder;
  if (!GetApplicationDataPath(folder, 7, true)) return CString();
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'/') folder += u'/';
  return folder + u"predefinedfields.xml";
}

BOOL CSelectFieldsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CListCtrl list(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  list.InsertColumn(0, u"Field Name");
  list.InsertColumn(1, u"Field Type");
  list.InsertColumn(2, u"Field Category");
  CPredefinedFieldsXml file;
  if (file.Load(m_path)) {
    for (int i = 0; i < file.GetCount(); ++i) {
      auto field = std::make_unique<PredefinedField>();
      if (!file.GetField(i, *field)) continue;
      const int row = list.InsertItem(list.GetItemCount(), field->name);
      list.SetItemText(row, 1, PredefinedTypeName(field->schema));
      list.SetItemText(row, 2, PredefinedCategoryName(field->schema));
      list.SetItemData(row, DWORD_PTR(field.get()));
      m_fields.push_back(std::move(field));
    }
  } else {
    char code[16];
    std::snprintf(code, sizeof code, "%08X", unsigned(file.GetErrorCode()));
    CString shown = file.GetError();
    shown += u"\r\nError=";
    shown += FromUtf8(code);
    AfxMessageBox(shown, MB_OK | MB_ICONEXCLAMATION);
  }
  for (int column = 0; column < 3; ++column) list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  if (list.GetItemCount() > 0) list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  GetDlgItem(IDOK)->EnableWindow(list.GetNextItem(-1, LVNI_SELECTED) >= 0);
  list.SetFocus();
  return TRUE;
}

void CSelectFieldsDlg::OnItemChanged(NMHDR*, LRESULT* result) {
  CListCtrl list(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  GetDlgItem(IDOK)->EnableWindow(list.GetNextItem(-1, LVNI_SELECTED) >= 0);
  if (result) *result = 0;
}

void CSelectFieldsDlg::OnOK() {
  CListCtrl list(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  if (!m_pReceiver) return;
  void* token = m_pReceiver->OnStartAdd();
  std::vector<int> chosen;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
    chosen.push_back(row);
  for (int row : chosen)
    if (auto* field = reinterpret_cast<PredefinedField*>(list.GetItemData(row)))
      m_pReceiver->AddField(field->schema, field->name, field->hyperlinked);
  for (int row : chosen) list.SetItemState(row, 0, LVIS_SELECTED);
  m_pReceiver->OnFinishAdd(token);
  SetFocus();
}

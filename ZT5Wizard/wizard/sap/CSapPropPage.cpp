#include "wizard/sap/CSapPropPage.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "DBAdapters/DefinitionFile.h"
#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CSapConnPropSheet.h"
#include "ZT5Wizard/SapConnectionKeys.h"
#include "import/adapters/AdapterLibrary.h"
#include "platform/ModuleLibrary.h"
#include "platform/Secret.h"
#include "platform/UserFolders.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "wizard/sap/SapDate.h"

namespace {

using SapPage = CSapPropPage;
constexpr DWORD kSapEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kSapPageItems[] = {
    {EDlgItemKind::Text, -1, u"&Application Server:", 7, 9, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_SERVER, u"", 90, 7, 217, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"&SAP Router String:", 7, 25, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_ROUTER, u"", 90, 23, 217, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"S&ystem Number:", 7, 41, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_SYSTEM, u"", 90, 39, 60, 12, kSapEdit | ES_NUMBER},
    {EDlgItemKind::Text, -1, u"C&lient:", 160, 41, 40, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_CLIENT, u"", 200, 39, 60, 12, kSapEdit | ES_NUMBER},
    {EDlgItemKind::Text, -1, u"&User:", 7, 57, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_USER, u"", 90, 55, 100, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"&Password:", 7, 73, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_PASSWORD, u"", 90, 71, 100, 12, kSapEdit | ES_PASSWORD},
    {EDlgItemKind::Text, -1, u"&View or View ID:", 7, 89, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_VIEW, u"", 90, 87, 100, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"&Refresh Properties", 200, 89, 60, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_REFRESH_VIEW, u"", 262, 87, 45, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"&Query Scenario:", 7, 105, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_QUERY_SCENARIO, u"", 90, 103, 100, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"&Object Type:", 7, 121, 80, 8, 0},
    {EDlgItemKind::ComboBox, SapPage::IDC_OBJECT_TYPE, u"", 90, 119, 100, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Extended Object ID:", 7, 137, 80, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_EXTENDED_ID, u"", 90, 135, 100, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"Plan Vers&ion:", 200, 137, 50, 8, 0},
    {EDlgItemKind::Edit, SapPage::IDC_PLAN_VERSION, u"", 252, 135, 55, 12, kSapEdit},
    {EDlgItemKind::Text, -1, u"Be&gin Date:", 7, 153, 80, 8, 0},
    {EDlgItemKind::Text, -1, u"En&d Date:", 7, 169, 80, 8, 0},
    {EDlgItemKind::Text, -1, u"&Key Date:", 200, 153, 50, 8, 0},
    {EDlgItemKind::Button, SapPage::IDC_CUSTOM_RFC, u"Use al&ternate RFC", 200, 169, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSapPageTemplate{SapPage::IDD, u"SAP Wizard - Connection", WS_CHILD | DS_CONTROL, 314, 192, u"MS Shell Dlg", 8,
                                       kSapPageItems, std::size(kSapPageItems)};

constexpr int kRequired[] = {SapPage::IDC_SERVER, SapPage::IDC_SYSTEM, SapPage::IDC_CLIENT,
                             SapPage::IDC_USER,   SapPage::IDC_PASSWORD, SapPage::IDC_VIEW};
constexpr int kDateIds[] = {SapPage::IDC_BEGIN_DATE, SapPage::IDC_END_DATE, SapPage::IDC_KEY_DATE};
constexpr const char16_t* kDateKeys[] = {u"Begin Date", u"End Date", u"Key Date"};
constexpr RECT kDatePlaces[] = {{90, 151, 190, 163}, {90, 167, 190, 179}, {252, 151, 307, 163}};
constexpr const char16_t* kObjectTypes[] = {u"User", u"Organizational Unit", u"Position", u"Person"};
constexpr LONG kTestOnlyPid = 1224;

// The page's edits with their keys, in the order they are written.
struct TSapKey {
  int id;
  bool connect;
  const char16_t* key;
};
constexpr TSapKey kConnectKeys[] = {{SapPage::IDC_SERVER, true, sapkeys::kApplicationServer},
                                    {SapPage::IDC_ROUTER, true, sapkeys::kSapRouter},
                                    {SapPage::IDC_SYSTEM, true, sapkeys::kSystemNumber},
                                    {SapPage::IDC_CLIENT, true, sapkeys::kClient},
                                    {SapPage::IDC_USER, true, sapkeys::kUser}};
constexpr TSapKey kQueryKeys[] = {{SapPage::IDC_VIEW, false, sapkeys::kView},
                                  {SapPage::IDC_REFRESH_VIEW, false, u"Refresh View"},
                                  {SapPage::IDC_QUERY_SCENARIO, false, u"Query Scenario"}};
constexpr TSapKey kLaterQueryKeys[] = {{SapPage::IDC_EXTENDED_ID, false, u"Extended Object ID"},
                                       {SapPage::IDC_PLAN_VERSION, false, u"Plan Version"}};

CString SealedSapPassword(const CString& password) {
  std::string sealed;
  return secret::Seal(ToUtf8(password.str()), sealed) ? FromUtf8(sealed) : CString();
}

CString OpenedSapPassword(const CString& stored) {
  const std::string text = ToUtf8(stored.str());
  std::string plain;
  if (!secret::IsSealed(text)) return stored;
  return secret::Open(text, plain) ? FromUtf8(plain) : CString();
}

}  // namespace

CSapPropPage::CSapPropPage(CSapConnPropSheet& sheet, const CString& path) : CPropertyPage(kSapPageTemplate), m_sheet(sheet), m_path(path) {}

CSapPropPage::~CSapPropPage() = default;

BOOL CSapPropPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CComboBox types(GetDlgItem(IDC_OBJECT_TYPE)->GetSafeHwnd());
  for (const char16_t* type : kObjectTypes) types.AddString(type);
  types.SetCurSel(0);
  for (size_t i = 0; i < m_dates.size(); ++i) {
    RECT place = kDatePlaces[i];
    MapDialogRect(&place);
    m_dates[i] = std::make_unique<CDateTimeCtrl>();
    m_dates[i]->Create(WS_TABSTOP | WS_VISIBLE, place, this, UINT(kDateIds[i]));
  }
  if (!m_path.IsEmpty()) Load();
  return TRUE;
}

void CSapPropPage::Load() {
  const dbadapter::CIniFile file(m_path);
  if (const dbadapter::CIniSection* connect = file.GetSection(sapkeys::kConnect)) {
    for (const TSapKey& key : kConnectKeys) GetDlgItem(key.id)->SetWindowText(connect->GetValue(key.key));
    GetDlgItem(IDC_PASSWORD)->SetWindowText(OpenedSapPassword(connect->GetValue(sapkeys::kPassword)));
  }
  const dbadapter::CIniSection* query = file.GetSection(sapkeys::kQuery);
  if (!query) return;
  for (const TSapKey& key : kQueryKeys) GetDlgItem(key.id)->SetWindowText(query->GetValue(key.key));
  for (const TSapKey& key : kLaterQueryKeys) GetDlgItem(key.id)->SetWindowText(query->GetValue(key.key));
  CButton(GetDlgItem(IDC_CUSTOM_RFC)->GetSafeHwnd()).SetCheck(std::atoi(ToUtf8(query->GetValue(u"Custom RFC").str()).c_str()) != 0);
  if (const CString type = query->GetValue(u"Object Type"); !type.IsEmpty())
    CComboBox(GetDlgItem(IDC_OBJECT_TYPE)->GetSafeHwnd()).SetCurSel(std::atoi(ToUtf8(type.str()).c_str()));
  for (size_t i = 0; i < m_dates.size(); ++i) {
    CSapDate date;
    if (ParseSapDate(query->GetValue(kDateKeys[i]), date)) m_dates[i]->SetDate(date.year, date.month, date.day);
    else m_dates[i]->SetNoDate();
  }
}

CString CSapPropPage::Trimmed(int id) const {
  CString text = GetDlgItem(id)->GetWindowText();
  text.Trim();
  return text;
}

void CSapPropPage::WriteTo(dbadapter::CIniFile& file, bool withPassword) const {
  auto connect = std::make_unique<dbadapter::CIniSection>(sapkeys::kConnect);
  auto query = std::make_unique<dbadapter::CIniSection>(sapkeys::kQuery);
  const auto put = [](dbadapter::CIniSection& section, const char16_t* key, const CString& value) {
    if (!value.IsEmpty()) section.Append({key, value});
  };
  for (const TSapKey& key : kConnectKeys) put(*connect, key.key, Trimmed(key.id));
  if (withPassword) put(*connect, sapkeys::kPassword, SealedSapPassword(Trimmed(IDC_PASSWORD)));
  if (CButton(GetDlgItem(IDC_CUSTOM_RFC)->GetSafeHwnd()).GetCheck() == BST_CHECKED) put(*query, u"Custom RFC", u"1");
  for (const TSapKey& key : kQueryKeys) put(*query, key.key, Trimmed(key.id));
  if (const int type = CComboBox(GetDlgItem(IDC_OBJECT_TYPE)->GetSafeHwnd()).GetCurSel(); type >= 0)
    put(*query, u"Object Type", FromUtf8(std::to_string(type)));
  for (const TSapKey& key : kLaterQueryKeys) put(*query, key.key, Trimmed(key.id));
  for (size_t i = 0; i < m_dates.size(); ++i)
    if (CSapDate date; m_dates[i]->GetDate(date.year, date.month, date.day)) put(*query, kDateKeys[i], FormatSapDate(date));
  file.SetSection(std::move(connect));
  file.SetSection(std::move(query));
}

bool CSapPropPage::AllRequiredFilled() const {
  for (const int id : kRequired)
    if (Trimmed(id).IsEmpty()) return false;
  return true;
}

void CSapPropPage::UpdateButtons() {
  const DWORD back = m_sheet.IsBackOnFirstPage() ? PSWIZB_BACK : 0;
  m_sheet.SetWizardButtons(back | (AllRequiredFilled() ? PSWIZB_NEXT : 0));
}

BOOL CSapPropPage::OnSetActive() {
  const BOOL active = CPropertyPage::OnSetActive();
  UpdateButtons();
  return active;
}

BOOL CSapPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE) UpdateButtons();
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CSapPropPage::OnWizardBack() {
  if (m_sheet.IsBackOnFirstPage()) m_sheet.EndDialog(-1);
  return -1;
}

LRESULT CSapPropPage::OnWizardNext() {
  if (!AllRequiredFilled()) return -1;
  CWaitCursor wait;
  return TestConnection() ? CPropertyPage::OnWizardNext() : -1;
}

bool CSapPropPage::TestConnection() {
  const CAdapterInfoEx* adapter = CImportManager::FindAdapterInfo(EAdapterSource(CSapConnPropSheet::kSapSource));
  auto* manager = dynamic_cast<CImportManager*>(m_sheet.GetManager());
  if (!adapter || adapter->m_strPath.IsEmpty() || !manager) return false;
  const std::string temporary = NewPrivateTempFile("SPP", ".saphr");
  if (temporary.empty()) return false;
  bool result = false;
  if (m_sheet.SaveFile(FromUtf8(temporary), true, false, false)) {
    const std::u16string path = adapter->m_strPath.str();
    void* library = OpenAdapterLibrary(ToUtf8(path.substr(path.rfind(u'/') + 1)));
    using FInit = bool (*)(CImportManager*);
    if (auto init = library ? reinterpret_cast<FInit>(GetModuleSymbol(library, "Init")) : nullptr) {
      manager->PutParamLong(kTestOnlyPid, 1, -1);
      CIPInfo run;
      manager->GetIPInfo(run);
      const CIPInfo before = run;
      run.m_strInputSource = FromUtf8(temporary);
      manager->SetIPInfo(run);
      result = init(manager);
      manager->SetIPInfo(before);
      manager->PutParamLong(kTestOnlyPid, 0, -1);
    }
    if (library) FreeModuleLibrary(library);
  }
  std::remove(temporary.c_str());
  return result;
}

#include "controls/AdvSortDlg.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/ui/Controls.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kKeyLists[] = {CAdvSortDlg::IDC_KEY1, CAdvSortDlg::IDC_KEY2, CAdvSortDlg::IDC_KEY3};
constexpr int kAscending[] = {12597, 12598, 12599};
constexpr int kDescending[] = {12604, 12605, 12606};
constexpr int kPictureType = 5;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"Subordinate boxes that report to the same manager\r\nwill appear in the selected order.", 7, 7, 169, 18, 0},
    {EDlgItemKind::Button, -1, u"Sort by:", 7, 30, 169, 44, BS_GROUPBOX},
    {EDlgItemKind::ComboBox, CAdvSortDlg::IDC_KEY1, u"", 14, 44, 90, 80, kList},
    {EDlgItemKind::Button, 12597, u"&Ascending", 112, 40, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12604, u"&Descending", 112, 54, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 78, 169, 44, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CAdvSortDlg::IDC_KEY2, u"", 14, 92, 90, 80, kList},
    {EDlgItemKind::Button, 12598, u"As&cending", 112, 88, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12605, u"Desce&nding", 112, 102, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 126, 169, 44, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CAdvSortDlg::IDC_KEY3, u"", 14, 140, 90, 80, kList},
    {EDlgItemKind::Button, 12599, u"Ascend&ing", 112, 136, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12606, u"Descendin&g", 112, 150, 60, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 72, 178, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 126, 178, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {CAdvSortDlg::IDD, u"Sort", kDialogStyle, 183, 200, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

// The project's fields that can be sorted by (all but pictures), by name.
std::vector<std::pair<CString, LONG>> SortableFields(XProject* project) {
  std::vector<std::pair<CString, LONG>> fields;
  XPtr<XIterator> list;
  if (project) project->EnumFieldDefs(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) {
    XChFieldDef* field = item->QueryFieldDef();
    auto* object = dynamic_cast<XObject*>(item.get());
    if (field && object && (static_cast<int>(field->GetSchema()) & 0xFF) != kPictureType)
      fields.emplace_back(object->GetName(), field->GetId());
  }
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
  return fields;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAdvSortDlg, CHelpDlg)
ON_CBN_SELCHANGE(CAdvSortDlg::IDC_KEY1, OnKeyChanged)
ON_CBN_SELCHANGE(CAdvSortDlg::IDC_KEY2, OnKeyChanged)
ON_CBN_SELCHANGE(CAdvSortDlg::IDC_KEY3, OnKeyChanged)
END_MESSAGE_MAP()

CAdvSortDlg::CAdvSortDlg(CAdvSortInfo& info, CWnd* parent, const WCHAR* caption)
    : CHelpDlg(kTemplate, parent), m_info(info), m_caption(caption ? caption : u"") {}

int CAdvSortDlg::GetHelpID() {
  static constexpr int kTopics[] = {335, 26, 244};
  const int place = m_info.GetPlace();
  return place >= 0 && place < 3 ? kTopics[place] : -1;
}

BOOL CAdvSortDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (m_info.GetPlace() == CAdvSortInfo::kPlaceRefresh) SetWindowText(u"Refresh Sort");
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  const std::vector<std::pair<CString, LONG>> fields = SortableFields(m_info.GetProject());
  for (int key = 0; key < CAdvSortInfo::kMaxKeys; ++key) {
    CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
    for (const auto& [name, fieldId] : fields) list.SetItemData(list.AddString(name), DWORD_PTR(fieldId));
    // "<none>" leads whatever the names sort before it; the key is found by its id, as later
    // names move the earlier ones down.
    list.SetItemData(list.InsertString(0, u"<none>"), DWORD_PTR(-1));
    bool ascending = true;
    const LONG id = m_info.GetSortInfo(key, ascending);
    int shown = 0;
    for (int index = 1; id != -1 && index < list.GetCount(); ++index)
      if (static_cast<LONG>(list.GetItemData(index)) == id) shown = index;
    list.SetCurSel(shown);
    const bool descending = shown > 0 && !ascending;
    CButton(GetDlgItem(kAscending[key])->GetSafeHwnd()).SetCheck(descending ? BST_UNCHECKED : BST_CHECKED);
    CButton(GetDlgItem(kDescending[key])->GetSafeHwnd()).SetCheck(descending ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableKeys();
  return TRUE;
}

LONG CAdvSortDlg::ShownField(int key) const {
  CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
  const int shown = list.GetCurSel();
  return shown >= 0 ? static_cast<LONG>(list.GetItemData(shown)) : -1;
}

bool CAdvSortDlg::IsDescending(int key) const {
  return CButton(GetDlgItem(kDescending[key])->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CAdvSortDlg::OnKeyChanged() { EnableKeys(); }

void CAdvSortDlg::EnableKeys() {
  bool before = true;
  for (int key = 0; key < CAdvSortInfo::kMaxKeys; ++key) {
    GetDlgItem(kKeyLists[key])->EnableWindow(before);
    before = before && ShownField(key) != -1;
    GetDlgItem(kAscending[key])->EnableWindow(before);
    GetDlgItem(kDescending[key])->EnableWindow(before);
  }
}

void CAdvSortDlg::OnOK() {
  CAdvSortInfo chosen(m_info);
  for (int key = 0; key < CAdvSortInfo::kMaxKeys; ++key) chosen.SetSortInfo(key, ShownField(key), !IsDescending(key));
  if (chosen == m_info) {
    EndDialog(IDCANCEL);
    return;
  }
  m_info = chosen;
  EndDialog(IDOK);
}

bool CAdvSortInfo::doSortDlgModal(CWnd* parent, const WCHAR* caption) {
  CAdvSortDlg dialog(*this, parent, caption);
  return dialog.DoModal() == IDOK;
}

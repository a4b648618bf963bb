#include "controls/CopyTableDlg.h"

#include <algorithm>
#include <iterator>

#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/DragList.h"
#include "controls/TableTemplate.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

namespace {

using CopyDlg = CCopyTableDlg;
constexpr UINT IDS_SEND_TO_EXCEL = 12218, IDS_SEND_TO_WORD = 12219, IDS_PUSH_CAPTION = 12266, IDS_CLIPBOARD = 12816,
               IDS_FILE = 12663, IDS_EXPORT_SORT = 12109, IDS_PUSH_SORT = 13108, IDS_TEMPLATE_FILTER = 12169,
               IDS_OPEN_TITLE = 0xF000, IDS_SAVE_TITLE = 0xF001;
constexpr DWORD kFieldListStyle = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kFirstTableRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kTableRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kTableCheck = BS_AUTOCHECKBOX | WS_TABSTOP, kTableButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kTableDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kCopyTableItems[] = {
    {EDlgItemKind::Text, -1, u"Available &fields:", 7, 7, 110, 8, 0},
    {EDlgItemKind::ListView, CopyDlg::IDC_AVAILABLE, u"", 7, 18, 110, 138, kFieldListStyle},
    {EDlgItemKind::Button, CopyDlg::IDC_ADD, u"&Add >", 124, 30, 60, 14, kTableButton},
    {EDlgItemKind::Button, CopyDlg::IDC_REMOVE, u"< &Remove", 124, 48, 60, 14, kTableButton},
    {EDlgItemKind::Button, CopyDlg::IDC_ADD_ALL, u"A&dd all >>", 124, 74, 60, 14, kTableButton},
    {EDlgItemKind::Button, CopyDlg::IDC_REMOVE_ALL, u"<< Re&move all", 124, 92, 60, 14, kTableButton},
    {EDlgItemKind::Text, -1, u"Fields &to export:", 191, 7, 100, 8, 0},
    {EDlgItemKind::ListView, CopyDlg::IDC_EXPORTED, u"", 191, 18, 100, 138, kFieldListStyle},
    {EDlgItemKind::Button, CopyDlg::IDC_MOVE_UP, u"Move &Up", 296, 30, 50, 14, kTableButton},
    {EDlgItemKind::Button, CopyDlg::IDC_MOVE_DOWN, u"Move Dow&n", 296, 48, 50, 14, kTableButton},
    {EDlgItemKind::Button, -1, u"Include:", 7, 160, 170, 66, BS_GROUPBOX},
    {EDlgItemKind::Button, CopyDlg::IDC_HEADERS, u"&Headers", 14, 172, 80, 10, kTableCheck | WS_GROUP},
    {EDlgItemKind::Button, CopyDlg::IDC_REPORTING, u"Reportin&g relationship", 14, 184, 120, 10, kTableCheck},
    {EDlgItemKind::Button, CopyDlg::IDC_BASED_ON, u"&Based on:", 24, 198, 50, 10, kFirstTableRadio},
    {EDlgItemKind::ComboBox, CopyDlg::IDC_BASED_ON_LIST, u"", 78, 196, 92, 80, kTableDropList | WS_GROUP},
    {EDlgItemKind::Button, CopyDlg::IDC_POSITION_IDS, u"Generate &position IDs", 24, 211, 110, 10, kFirstTableRadio},
    {EDlgItemKind::Button, CopyDlg::IDC_EXPORT_WHAT, u"Export what:", 184, 160, 162, 36, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CopyDlg::IDC_ENTIRE_CHART, u"Entire &chart", 191, 171, 74, 10, kFirstTableRadio},
    {EDlgItemKind::Button, CopyDlg::IDC_ACTIVE_SUBCHART, u"Act&ive sub-chart", 191, 183, 74, 10, kTableRadio},
    {EDlgItemKind::Button, CopyDlg::IDC_SELECTION, u"Se&lection", 268, 171, 70, 10, kTableRadio},
    {EDlgItemKind::Button, CopyDlg::IDC_SORT, u"&Sort data first...", 184, 200, 80, 14, kTableButton | WS_GROUP},
    {EDlgItemKind::Text, CopyDlg::IDC_TARGET_LABEL, u"E&xport to:", 268, 203, 40, 8, 0},
    {EDlgItemKind::ComboBox, CopyDlg::IDC_TARGET, u"", 268, 212, 78, 60, kTableDropList},
    {EDlgItemKind::Button, CopyDlg::IDC_OPEN_TEMPLATE, u"&Open table template...", 7, 232, 96, 14, kTableButton},
    {EDlgItemKind::Button, CopyDlg::IDC_SAVE_TEMPLATE, u"Sa&ve table template...", 107, 232, 96, 14, kTableButton},
    {EDlgItemKind::Button, IDOK, u"&Export...", 240, 232, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 296, 232, 50, 14, kTableButton},
};
constexpr DLGTEMPLATE kCopyTableTemplate{CopyDlg::IDD, u"Select Fields", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 352, 253,
                                u"MS Shell CopyDlg", 8, kCopyTableItems, std::size(kCopyTableItems)};

constexpr int kExportWhatRadios[] = {CopyDlg::IDC_ENTIRE_CHART, CopyDlg::IDC_ACTIVE_SUBCHART, CopyDlg::IDC_SELECTION};
constexpr int kReportingForms[] = {CopyDlg::IDC_BASED_ON, CopyDlg::IDC_POSITION_IDS};

CString DialogText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

std::vector<int> SelectedRows(const CListCtrl& list) {
  std::vector<int> rows;
  for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED)) rows.push_back(row);
  return rows;
}

bool IsRowSelected(const CListCtrl& list, int row) { return (list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0; }

void SelectAllRows(CListCtrl& list) {
  for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

std::vector<CString> RowNames(const CListCtrl& list) {
  std::vector<CString> names;
  for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(list.GetItemText(row, 0));
  return names;
}

// Row `row` changes place with the row above it (`step` -1) or below it (1) and stays selected.
void SwapRow(CListCtrl& list, int row, int step) {
  const CString text = list.GetItemText(row, 0);
  list.DeleteItem(row);
  const int placed = list.InsertItem(row + step, text.GetString());
  list.SetItemState(placed, LVIS_SELECTED, LVIS_SELECTED);
}

// The template dialogs: "Table Files (*.ztt)" with the framework's title, help topic 72.
bool AskTemplateFile(CWnd* owner, bool save, CString& path) {
  const CString filter = DialogText(IDS_TEMPLATE_FILTER);
  CString title = DialogText(save ? IDS_SAVE_TITLE : IDS_OPEN_TITLE);
  if (title.IsEmpty()) title = save ? u"Save As" : u"Open";
  WCHAR file[260] = {};
  tagXOFN request{};
  request.hwndOwner = owner;
  request.Flags = save ? OFN_HIDEREADONLY : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u"ztt";
  request.lpstrFile = file;
  request.nMaxFile = DWORD(std::size(file));
  request.nHelpID = 72;
  if (!(save ? CommonGetSaveFileName(&request) : CommonGetOpenFileName(&request))) return false;
  path = CString(file);
  return !path.IsEmpty();
}

}  // namespace

BEGIN_MESSAGE_MAP(CCopyTableDlg, CHelpDlg)
ON_BN_CLICKED(CCopyTableDlg::IDC_ADD, OnAdd)
ON_BN_CLICKED(CCopyTableDlg::IDC_ADD_ALL, OnAddAll)
ON_BN_CLICKED(CCopyTableDlg::IDC_REMOVE, OnRemove)
ON_BN_CLICKED(CCopyTableDlg::IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(CCopyTableDlg::IDC_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(CCopyTableDlg::IDC_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(CCopyTableDlg::IDC_SORT, OnSort)
ON_BN_CLICKED(CCopyTableDlg::IDC_OPEN_TEMPLATE, OnOpenTemplate)
ON_BN_CLICKED(CCopyTableDlg::IDC_SAVE_TEMPLATE, OnSaveTemplate)
ON_BN_CLICKED(CCopyTableDlg::IDC_REPORTING, Refresh)
ON_BN_CLICKED(CCopyTableDlg::IDC_BASED_ON, Refresh)
ON_BN_CLICKED(CCopyTableDlg::IDC_POSITION_IDS, Refresh)
ON_NOTIFY(NM_DBLCLK, CCopyTableDlg::IDC_AVAILABLE, OnListDoubleClick)
ON_NOTIFY(NM_DBLCLK, CCopyTableDlg::IDC_EXPORTED, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, CCopyTableDlg::IDC_AVAILABLE, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CCopyTableDlg::IDC_EXPORTED, OnListChanged)
END_MESSAGE_MAP()

CCopyTableDlg::CCopyTableDlg(CCopyTableInfo* info, CWnd* parent, UINT captionId)
    : CHelpDlg(kCopyTableTemplate, parent), m_info(*info), m_captionId(captionId), m_headers(info->GetHeaders()) {
  const LONG what = m_info.GetSortWhat();
  m_exportWhat = what == CSortInfoExt::kSelection && m_info.GetNoSelection() ? CSortInfoExt::kActiveSubChart
                 : what == CCopyTableInfo::kDecidedByCaller                  ? CSortInfoExt::kSelection
                                                                              : what;
  std::vector<CString>& extras = m_info.GetExtraNames();
  for (const CString& name : {CCopyTableInfo::HierarchyKey(), CCopyTableInfo::LevelKey()})
    if (std::find(extras.begin(), extras.end(), name) == extras.end()) extras.push_back(name);
}

CCopyTableDlg::~CCopyTableDlg() = default;

BOOL CCopyTableDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_available = std::make_unique<CListCtrl>(GetDlgItem(IDC_AVAILABLE)->GetSafeHwnd());
  m_exported = std::make_unique<CDragList>(true);
  m_exported->SubclassDlgItem(IDC_EXPORTED, this);
  m_available->InsertColumn(0, u"");
  m_exported->InsertColumn(0, u"");
  if (m_captionId) SetWindowText(DialogText(m_captionId));
  if (m_info.GetTarget() == CCopyTableInfo::ettExcel) SetWindowText(DialogText(IDS_SEND_TO_EXCEL));
  if (m_info.GetTarget() == CCopyTableInfo::ettWord) SetWindowText(DialogText(IDS_SEND_TO_WORD));

  CComboBox basedOn(GetDlgItem(IDC_BASED_ON_LIST)->GetSafeHwnd());
  for (const CString& name : m_info.GetAllNames())
    if (!name.IsEmpty()) basedOn.AddString(name);
  const int field = m_info.GetBasedOn().IsEmpty() ? CB_ERR : basedOn.FindStringExact(-1, m_info.GetBasedOn());
  basedOn.SetCurSel(field >= 0 ? field : 0);
  FillExported(m_info.GetColumns());
  FillAvailable();

  CComboBox targets(GetDlgItem(IDC_TARGET)->GetSafeHwnd());
  targets.AddString(DialogText(IDS_CLIPBOARD));
  targets.AddString(DialogText(IDS_FILE));
  int target = m_info.GetTarget();
  if (target == CCopyTableInfo::ettNotChosen) {
    CWinApp* app = AfxGetApp();
    target = std::max(0, app ? int(app->GetProfileInt(kProfileSection, kProfileEntry, 1)) : 1);
  }
  targets.SetCurSel(target < targets.GetCount() ? target : -1);

  Check(IDC_HEADERS, m_headers);
  CheckOneOf(kExportWhatRadios, 3, m_exportWhat);
  Check(IDC_REPORTING, !m_info.GetBasedOn().IsEmpty());
  CheckOneOf(kReportingForms, 2, m_info.GetReportingForm() == CCopyTableInfo::erfPositionIds ? 1 : 0);
  if (m_info.GetDialogMode() == CCopyTableInfo::edmDataPush) {
    CheckOneOf(kExportWhatRadios, 3, CSortInfoExt::kEntireChart);
    targets.SetCurSel(CCopyTableInfo::ettFile);
    GetDlgItem(IDOK)->SetWindowText(u"OK");
    SetWindowText(DialogText(IDS_PUSH_CAPTION));
  }
  Refresh();
  if (m_info.GetDialogMode() == CCopyTableInfo::edmExportAtOnce) {
    OnAddAll();
    ShowWindow(SW_HIDE);
    OnOK();
  }
  return TRUE;
}

bool CCopyTableDlg::InBasedOnList(const CString& name) const {
  return CComboBox(GetDlgItem(IDC_BASED_ON_LIST)->GetSafeHwnd()).FindStringExact(-1, name) >= 0;
}

void CCopyTableDlg::FillExported(const std::vector<CString>& names) {
  m_exported->DeleteAllItems();
  for (const CString& name : names)
    if (!name.IsEmpty() && InBasedOnList(name)) m_exported->InsertItem(m_exported->GetItemCount(), name.GetString());
}

void CCopyTableDlg::FillAvailable() {
  m_available->DeleteAllItems();
  const std::vector<CString> exported = RowNames(*m_exported);
  for (const CString& name : m_info.GetAllNames()) {
    const bool shown = std::any_of(exported.begin(), exported.end(), [&](const CString& e) { return e.CompareNoCase(name) == 0; });
    if (!shown) m_available->InsertItem(m_available->GetItemCount(), name.GetString());
  }
  if (m_available->GetItemCount() > 0) m_available->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

bool CCopyTableDlg::IsChecked(int id) const {
  return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CCopyTableDlg::Check(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

int CCopyTableDlg::CheckedOf(const int* ids, int count) const {
  for (int i = 0; i < count; ++i)
    if (IsChecked(ids[i])) return i;
  return 0;
}

void CCopyTableDlg::CheckOneOf(const int* ids, int count, int index) {
  for (int i = 0; i < count; ++i) Check(ids[i], i == index);
}

void CCopyTableDlg::Refresh() {
  if (!m_available || !m_exported) return;
  const bool push = m_info.GetDialogMode() == CCopyTableInfo::edmDataPush;
  const bool whatFixed = push || m_info.GetSortWhat() == CCopyTableInfo::kDecidedByCaller;
  for (int id : kExportWhatRadios) GetDlgItem(id)->EnableWindow(!whatFixed);
  GetDlgItem(IDC_EXPORT_WHAT)->EnableWindow(!whatFixed);
  if (m_info.GetNoSelection()) GetDlgItem(IDC_SELECTION)->EnableWindow(FALSE);
  const bool availableSelected = m_available->GetNextItem(-1, LVNI_SELECTED) >= 0;
  const bool exportedSelected = m_exported->GetNextItem(-1, LVNI_SELECTED) >= 0;
  const bool exportedRows = m_exported->GetItemCount() > 0;
  GetDlgItem(IDC_ADD)->EnableWindow(availableSelected);
  GetDlgItem(IDC_ADD_ALL)->EnableWindow(m_available->GetItemCount() > 0);
  for (int id : {int(IDC_REMOVE), int(IDC_MOVE_UP), int(IDC_MOVE_DOWN)}) GetDlgItem(id)->EnableWindow(exportedSelected);
  GetDlgItem(IDC_REMOVE_ALL)->EnableWindow(exportedRows);
  GetDlgItem(IDOK)->EnableWindow(exportedRows);
  GetDlgItem(IDC_REPORTING)->EnableWindow(exportedRows);
  const bool reporting = exportedRows && IsChecked(IDC_REPORTING);
  for (int id : kReportingForms) GetDlgItem(id)->EnableWindow(reporting);
  GetDlgItem(IDC_BASED_ON_LIST)->EnableWindow(reporting && IsChecked(IDC_BASED_ON));
  const bool target = CComboBox(GetDlgItem(IDC_TARGET)->GetSafeHwnd()).GetCurSel() >= 0 && !push;
  GetDlgItem(IDC_TARGET)->EnableWindow(target);
  GetDlgItem(IDC_TARGET_LABEL)->EnableWindow(target);
  m_available->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  m_exported->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
}

void CCopyTableDlg::MoveSelected(CListCtrl& from, CListCtrl& to) {
  const std::vector<int> rows = SelectedRows(from);
  for (const int row : rows) {
    const CString text = from.GetItemText(row, 0);
    if (!text.IsEmpty()) to.InsertItem(to.GetItemCount(), text.GetString());
  }
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) from.DeleteItem(*row);
  Refresh();
}

void CCopyTableDlg::OnAdd() { MoveSelected(*m_available, *m_exported); }
void CCopyTableDlg::OnRemove() { MoveSelected(*m_exported, *m_available); }

void CCopyTableDlg::OnAddAll() {
  SelectAllRows(*m_available);
  OnAdd();
}

void CCopyTableDlg::OnRemoveAll() {
  SelectAllRows(*m_exported);
  OnRemove();
}

void CCopyTableDlg::OnMoveUp() {
  for (const int row : SelectedRows(*m_exported))
    if (row > 0 && !IsRowSelected(*m_exported, row - 1)) SwapRow(*m_exported, row, -1);
  Refresh();
}

void CCopyTableDlg::OnMoveDown() {
  const std::vector<int> rows = SelectedRows(*m_exported);
  const int last = m_exported->GetItemCount() - 1;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (*row < last && !IsRowSelected(*m_exported, *row + 1)) SwapRow(*m_exported, *row, 1);
  Refresh();
}

void CCopyTableDlg::OnListDoubleClick(NMHDR* header, LRESULT* result) {
  if (header && header->idFrom == UINT_PTR(IDC_AVAILABLE)) OnAdd();
  else OnRemove();
  if (result) *result = 0;
}

void CCopyTableDlg::OnListChanged(NMHDR*, LRESULT* result) {
  Refresh();
  if (result) *result = 0;
}

void CCopyTableDlg::OnSort() {
  const bool push = m_info.GetDialogMode() == CCopyTableInfo::edmDataPush;
  m_info.doSortDlgModal(this, DialogText(push ? IDS_PUSH_SORT : IDS_EXPORT_SORT).GetString());
}

bool CCopyTableDlg::SaveTemplate(const CString& path) {
  CTableTemplate kept;
  kept.labels = RowNames(*m_exported);
  kept.headers = IsChecked(IDC_HEADERS);
  if (IsChecked(IDC_REPORTING))
    kept.reporting = CheckedOf(kReportingForms, 2) == 1 ? CTableTemplate::kPositionIds : CTableTemplate::kBasedOn;
  kept.apply = CheckedOf(kExportWhatRadios, 3);
  CComboBox basedOn(GetDlgItem(IDC_BASED_ON_LIST)->GetSafeHwnd());
  if (basedOn.GetCurSel() >= 0) basedOn.GetLBText(basedOn.GetCurSel(), kept.manager);
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    bool ascending = true;
    const CString name = m_info.getStrInfo(key, ascending);
    if (name.IsEmpty()) break;
    kept.keys.push_back({name, ascending});
  }
  return kept.Write(path);
}

bool CCopyTableDlg::OpenTemplate(const CString& path) {
  CTableTemplate kept;
  if (!kept.Read(path)) return false;
  if (kept.apply == CSortInfoExt::kSelection && m_info.GetNoSelection()) kept.apply = CSortInfoExt::kActiveSubChart;
  CComboBox basedOn(GetDlgItem(IDC_BASED_ON_LIST)->GetSafeHwnd());
  if (const int found = kept.manager.IsEmpty() ? CB_ERR : basedOn.FindStringExact(-1, kept.manager); found >= 0)
    basedOn.SetCurSel(found);
  FillExported(kept.labels);
  FillAvailable();
  for (size_t key = 0; key < kept.keys.size(); ++key) m_info.setStrInfo(int(key), kept.keys[key].name, kept.keys[key].ascending);
  Check(IDC_HEADERS, kept.headers);
  Check(IDC_REPORTING, kept.reporting != CTableTemplate::kNoReporting);
  if (kept.apply >= 0 && kept.apply < 3) CheckOneOf(kExportWhatRadios, 3, kept.apply);
  if (kept.reporting != CTableTemplate::kNoReporting) CheckOneOf(kReportingForms, 2, kept.reporting == CTableTemplate::kPositionIds ? 1 : 0);
  Refresh();
  return true;
}

void CCopyTableDlg::OnOpenTemplate() {
  CString path;
  if (AskTemplateFile(this, false, path)) OpenTemplate(path);
}

void CCopyTableDlg::OnSaveTemplate() {
  CString path;
  if (AskTemplateFile(this, true, path)) SaveTemplate(path);
}

void CCopyTableDlg::OnOK() {
  m_info.SetHeaders(IsChecked(IDC_HEADERS));
  if (m_info.GetSortWhat() != CCopyTableInfo::kDecidedByCaller) m_info.SetSortWhat(CheckedOf(kExportWhatRadios, 3));
  CComboBox basedOn(GetDlgItem(IDC_BASED_ON_LIST)->GetSafeHwnd());
  CString field;
  if (IsChecked(IDC_REPORTING) && basedOn.GetCurSel() >= 0) basedOn.GetLBText(basedOn.GetCurSel(), field);
  m_info.SetBasedOn(field);
  m_info.GetColumns() = RowNames(*m_exported);
  m_info.SetReportingForm(CheckedOf(kReportingForms, 2) == 1 ? CCopyTableInfo::erfPositionIds : CCopyTableInfo::erfBasedOn);
  const int target = CComboBox(GetDlgItem(IDC_TARGET)->GetSafeHwnd()).GetCurSel();
  if (target >= 0) {
    if (m_info.GetDialogMode() != CCopyTableInfo::edmDataPush) m_info.SetTarget(target);
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kProfileSection, kProfileEntry, target);
  }
  EndDialog(IDOK);
}

int CCopyTableInfo::doCopyTableDlgModal(CWnd* parent, UINT captionId) {
  if (m_allNames.empty()) return IDCANCEL;
  CCopyTableDlg dialog(this, parent, captionId);
  return int(dialog.DoModal());
}

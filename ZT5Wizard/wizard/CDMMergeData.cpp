#include "wizard/CDMMergeData.h"

#include <iterator>

#include "ZTViewCtrl/UnicodeBoxes.h"
#include "import/fields/CListFiller.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "import/steps/CDataSettingsWA.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"

namespace {

using Dialog = CDMMergeData;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFieldList = LBS_EXTENDEDSEL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kDMMergeDataItems[] = {
    {EDlgItemKind::Text, Dialog::IDC_LABEL, u"", 7, 7, 380, 8, 0},
    {EDlgItemKind::Button, -1, u"&From :", 7, 19, 110, 100, BS_GROUPBOX},
    {EDlgItemKind::ListBox, Dialog::IDC_FROM, u"", 12, 30, 100, 84, kFieldList},
    {EDlgItemKind::Button, Dialog::IDC_ADD, u">", 121, 50, 20, 14, kPush},
    {EDlgItemKind::Button, Dialog::IDC_REMOVE, u"<", 121, 70, 20, 14, kPush},
    {EDlgItemKind::Button, -1, u"&To :", 145, 19, 110, 100, BS_GROUPBOX},
    {EDlgItemKind::ListBox, Dialog::IDC_TO, u"", 150, 30, 100, 84, kFieldList},
    {EDlgItemKind::Button, -1, u"", 259, 19, 128, 100, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&New Column Name :", 265, 30, 110, 8, 0},
    {EDlgItemKind::Edit, Dialog::IDC_NEW_NAME, u"", 265, 40, 115, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, Dialog::IDC_EXCLUDE_OLD, u"&Exclude Old Columns", 265, 58, 110, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, Dialog::IDC_MERGE, u"&Merge", 265, 76, 55, 14, kPush},
    {EDlgItemKind::Button, Dialog::IDC_RESET_ALL, u"&Reset All", 325, 76, 55, 14, kPush},
    {EDlgItemKind::ListView, Dialog::IDC_PREVIEW, u"", 7, 124, 380, 100, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 283, 230, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 337, 230, 50, 14, kPush},
};
constexpr DLGTEMPLATE kDMMergeDataTemplate{Dialog::IDD, u"Merge Fields", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 394, 251,
                                u"MS Shell Dlg", 8, kDMMergeDataItems, std::size(kDMMergeDataItems)};

constexpr UINT IDS_MERGE_LABEL = 4082, IDS_NAME_EMPTY = 4083, IDS_REMOVE_ALL_MERGES = 4084, IDS_NAME_USED = 4505;
constexpr int32_t kTextSchema = 257;
constexpr int kPictureKind = 5;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Fills the preview with every record and the From list with the fields that can be merged.
class CReciever : public CListFiller::IDataReciever {
public:
  CReciever(CListCtrl& preview, CUnicodeListBox& from, XProject* project) : m_preview(preview), m_from(from), m_project(project) {}
  int AddColumn(int column, LONG fieldId, const WCHAR* name) override {
    const int index = m_preview.InsertColumn(column, name, LVCFMT_LEFT);
    const XPtr<XChFieldDef> field = FieldOf(m_project, fieldId);
    if (field && (int32_t(field->GetSchema()) & 0xFF) != kPictureKind) m_from.SetItemData(m_from.AddString(name), DWORD_PTR(fieldId));
    return index;
  }
  int AddRow() override { return m_preview.InsertItem(m_preview.GetItemCount(), u""); }
  int SetCell(int row, int column, const WCHAR* text, XChFieldVal*) override {
    m_preview.SetItemText(row, column, text);
    return 0;
  }

private:
  CListCtrl& m_preview;
  CUnicodeListBox& m_from;
  XProject* m_project;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDMMergeData, CHelpDlg)
ON_BN_CLICKED(CDMMergeData::IDC_ADD, OnAdd)
ON_BN_CLICKED(CDMMergeData::IDC_REMOVE, OnRemove)
ON_BN_CLICKED(CDMMergeData::IDC_MERGE, OnMerge)
ON_BN_CLICKED(CDMMergeData::IDC_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

CDMMergeData::CDMMergeData(XProject* importProject, CDataSettingsWA* action)
    : CHelpDlg(kDMMergeDataTemplate), m_project(importProject), m_pAction(action) {}

CDMMergeData::~CDMMergeData() = default;

BOOL CDMMergeData::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  GetDlgItem(IDC_LABEL)->SetWindowText(LoadText(IDS_MERGE_LABEL));
  GetDlgItem(IDC_MERGE)->EnableWindow(FALSE);
  m_preview = std::make_unique<CCustomDecoratedListCtrl>(&m_decorModel, false);
  m_preview->SubclassDlgItem(IDC_PREVIEW, this);
  m_from = std::make_unique<CUnicodeListBox>(GetDlgItem(IDC_FROM)->GetSafeHwnd());
  m_to = std::make_unique<CUnicodeListBox>(GetDlgItem(IDC_TO)->GetSafeHwnd());
  RefreshList();
  m_excludeOld = 1;
  UpdateData(FALSE);
  return TRUE;
}

void CDMMergeData::DoDataExchange(CDataExchange* dx) {
  CHelpDlg::DoDataExchange(dx);
  DDX_Check(dx, IDC_EXCLUDE_OLD, m_excludeOld);
}

void CDMMergeData::RefreshList() {
  m_preview->DeleteAllItems();
  while (m_preview->GetColumnCount() > 0) m_preview->DeleteColumn(0);
  m_from->ResetContent();
  m_to->ResetContent();
  CReciever receiver(*m_preview, *m_from, m_project.get());
  CListFiller(&receiver, m_project.get(), -1).Fill(nullptr, 0, false);
  const CListDecorSet excluded{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_GRAYTEXT), nullptr};
  int column = 0;
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_project.get())) {
    m_preview->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
    if (m_pAction->IsNotImported(field->GetId())) m_decorModel.SetColTextDecor(column, excluded);
    else m_decorModel.DeleteColTextDecor(column);
    ++column;
  }
  m_preview->Invalidate();
}

void CDMMergeData::MoveSelected(CUnicodeListBox& from, CUnicodeListBox& to) {
  std::vector<int> selected(size_t(std::max(from.GetSelCount(), 0)));
  if (selected.empty()) return;
  from.GetSelItems(int(selected.size()), selected.data());
  int moved = 0;
  for (const int index : selected) {
    const int at = index - moved;
    CString text;
    from.GetText(at, text);
    const int added = to.AddString(text);
    if (added == LB_ERR || to.SetItemData(added, from.GetItemData(at)) == LB_ERR) return;
    from.DeleteString(at);
    ++moved;
  }
}

void CDMMergeData::EnableMerge() { GetDlgItem(IDC_MERGE)->EnableWindow(m_to->GetCount() >= 2); }

void CDMMergeData::OnAdd() {
  MoveSelected(*m_from, *m_to);
  EnableMerge();
}

void CDMMergeData::OnRemove() {
  MoveSelected(*m_to, *m_from);
  EnableMerge();
}

void CDMMergeData::OnMerge() {
  UpdateData(TRUE);
  if (m_to->GetCount() <= 0) return;
  std::vector<LONG> ids;
  for (int i = 0; i < m_to->GetCount(); ++i) ids.push_back(LONG(m_to->GetItemData(i)));
  const CString name = GetDlgItem(IDC_NEW_NAME)->GetWindowText();
  if (name.IsEmpty()) {
    AfxMessageBox(LoadText(IDS_NAME_EMPTY), MB_OK);
    return;
  }
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_project.get())) {
    if (NameOf(field.get()) != name) continue;
    AfxMessageBox(LoadText(IDS_NAME_USED), MB_OK);
    return;
  }
  {
    CWaitCursor wait;
    CMergeRecord merge{kTextSchema, name, ids, -1};
    merge.field = m_pAction->MergeFields(ids.data(), int(ids.size()), kTextSchema, name, m_excludeOld != 0);
    m_runMerges.push_back(merge);
  }
  RefreshList();
  if (m_changed != kMergesRemoved) m_changed = kMerged;
  GetDlgItem(IDC_NEW_NAME)->SetWindowText(CString());
  GetDlgItem(IDC_MERGE)->EnableWindow(FALSE);
  SetFocus();
}

void CDMMergeData::OnResetAll() {
  if (AfxMessageBox(LoadText(IDS_REMOVE_ALL_MERGES), MB_OKCANCEL) != IDOK) return;
  {
    CWaitCursor wait;
    m_runMerges.clear();
    if (m_pAction->UndoAllMerges() > 0) m_changed = kMergesRemoved;
  }
  RefreshList();
}

void CDMMergeData::UndoDialogMerges() {
  if (m_runMerges.empty()) return;
  m_pAction->UndoMerges(m_runMerges.data(), int(m_runMerges.size()));
  if (m_changed != kMergesRemoved) m_changed = kUnchanged;
  m_runMerges.clear();
}

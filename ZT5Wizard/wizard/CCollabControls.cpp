#include "wizard/CCollabControls.h"

#include <algorithm>
#include <iterator>

#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FolderDialog.h"
#include "platform/ui/WindowStyles.h"

using namespace consolidation;

namespace {

using Ids = CCollabControls;
constexpr DWORD kCollabCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kCollabPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCollabEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr int kCollabPathLength = 1024;
constexpr DWORD kMustExist = 0x1004;
constexpr DWORD kPreviewKind = 0x11;

constexpr DLGITEMTEMPLATE kCollabItems[] = {
    {EDlgItemKind::Text, -1, u"&OrgTree file:", 7, 9, 60, 8, 0},
    {EDlgItemKind::Edit, Ids::IDC_ORGTREE_FILE, u"", 70, 7, 150, 12, kCollabEdit},
    {EDlgItemKind::Button, Ids::IDC_BROWSE_FILE, u"&Browse...", 224, 6, 50, 14, kCollabPush},
    {EDlgItemKind::Button, Ids::IDC_USE_ORGTREE, u"&Use OrgTree to locate chart files", 7, 26, 200, 10, kCollabCheck},
    {EDlgItemKind::Text, -1, u"Chart &directory:", 7, 45, 60, 8, 0},
    {EDlgItemKind::Edit, Ids::IDC_CHART_DIRECTORY, u"", 70, 43, 150, 12, kCollabEdit},
    {EDlgItemKind::Button, Ids::IDC_BROWSE_DIRECTORY, u"B&rowse...", 224, 42, 50, 14, kCollabPush},
    {EDlgItemKind::Button, Ids::IDC_SUBCHART_BREAKS, u"&Insert sub-charts breaks", 7, 64, 200, 10, kCollabCheck},
    {EDlgItemKind::Button, Ids::IDC_IGNORE_FIELDS, u"Ignore &fields not in the first file", 7, 79, 200, 10, kCollabCheck},
    {EDlgItemKind::Button, Ids::IDC_FIRST_AS_TEMPLATE, u"Use first file &as template", 7, 94, 200, 10, kCollabCheck},
    {EDlgItemKind::Button, Ids::IDC_MATCH, u"&Match records using field:", 7, 110, 110, 10, kCollabCheck},
    {EDlgItemKind::Edit, Ids::IDC_MATCH_FIELD, u"", 120, 108, 100, 12, kCollabEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 170, 130, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 224, 130, 50, 14, kCollabPush},
};
constexpr DLGTEMPLATE kCollabDialog{4889, u"Consolidation", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 281, 151,
                                    u"MS Shell Dlg", 8, kCollabItems, std::size(kCollabItems)};
// The page has the sheet's buttons instead of its own.
constexpr DLGTEMPLATE kCollabPage{4938, u"Consolidation", WS_CHILD | DS_CONTROL, 281, 128, u"MS Shell Dlg", 8, kCollabItems,
                                  std::size(kCollabItems) - 2};

}  // namespace

const DLGTEMPLATE& CCollabControls::DialogTemplate() { return kCollabDialog; }
const DLGTEMPLATE& CCollabControls::PageTemplate() { return kCollabPage; }

bool CCollabControls::IsTicked(int id) const {
  return CButton(m_owner->GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CCollabControls::Tick(int id, bool on) {
  CButton(m_owner->GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

CString CCollabControls::TextOf(int id) const { return m_owner->GetDlgItem(id)->GetWindowText(); }

void CCollabControls::Show(const CollaborationSettings& settings) {
  m_owner->GetDlgItem(IDC_ORGTREE_FILE)->SetWindowText(settings.orgTreeFile);
  m_owner->GetDlgItem(IDC_CHART_DIRECTORY)->SetWindowText(settings.chartDirectory);
  m_owner->GetDlgItem(IDC_MATCH_FIELD)->SetWindowText(settings.matchField);
  Tick(IDC_USE_ORGTREE, settings.Has(CollaborationSettings::kUseOrgTree));
  Tick(IDC_SUBCHART_BREAKS, settings.Has(CollaborationSettings::kSubChartBreaks));
  Tick(IDC_IGNORE_FIELDS, settings.Has(CollaborationSettings::kIgnoreFields));
  Tick(IDC_FIRST_AS_TEMPLATE, settings.Has(CollaborationSettings::kFirstAsTemplate));
  Tick(IDC_MATCH, settings.Has(CollaborationSettings::kMatchRecords));
  m_savedDirectory = settings.chartDirectory;
  EnableEdits();
}

CollaborationSettings CCollabControls::Read() const {
  CollaborationSettings settings;
  settings.orgTreeFile = TextOf(IDC_ORGTREE_FILE);
  settings.chartDirectory = TextOf(IDC_CHART_DIRECTORY);
  settings.Set(CollaborationSettings::kUseOrgTree, IsTicked(IDC_USE_ORGTREE));
  settings.Set(CollaborationSettings::kSubChartBreaks, IsTicked(IDC_SUBCHART_BREAKS));
  settings.Set(CollaborationSettings::kIgnoreFields, IsTicked(IDC_IGNORE_FIELDS));
  settings.Set(CollaborationSettings::kFirstAsTemplate, IsTicked(IDC_FIRST_AS_TEMPLATE));
  settings.Set(CollaborationSettings::kMatchRecords, IsTicked(IDC_MATCH));
  if (IsTicked(IDC_MATCH)) settings.matchField = TextOf(IDC_MATCH_FIELD);
  return settings;
}

void CCollabControls::EnableEdits() {
  const bool located = IsTicked(IDC_USE_ORGTREE);
  m_owner->GetDlgItem(IDC_CHART_DIRECTORY)->EnableWindow(!located);
  m_owner->GetDlgItem(IDC_BROWSE_DIRECTORY)->EnableWindow(!located);
  m_owner->GetDlgItem(IDC_MATCH_FIELD)->EnableWindow(IsTicked(IDC_MATCH));
}

void CCollabControls::OnBrowseFile() {
  WCHAR file[kCollabPathLength + 1] = {};
  const CString current = TextOf(IDC_ORGTREE_FILE);
  std::copy_n(current.GetString(), std::min(current.GetLength(), kCollabPathLength), file);
  const CString title = Text(IDS_OPEN_ORGTREE), filter = Text(IDS_CHART_FILTER);
  CChartPreview preview(m_app);
  XOFN request{};
  request.hwndOwner = m_owner;
  request.Flags = kMustExist;
  request.nKind = kPreviewKind;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrDefExt = u".ztx";
  request.lpstrFile = file;
  request.nMaxFile = kCollabPathLength;
  request.pPreview = &preview;
  if (!CommonGetOpenFileName(&request) || !file[0]) return;
  const CString chosen(file);
  m_owner->GetDlgItem(IDC_ORGTREE_FILE)->SetWindowText(chosen);
  if (TextOf(IDC_CHART_DIRECTORY).IsEmpty() && !IsTicked(IDC_USE_ORGTREE)) {
    const int slash = chosen.ReverseFind(u'/');
    m_owner->GetDlgItem(IDC_CHART_DIRECTORY)->SetWindowText(slash >= 0 ? chosen.Left(slash + 1) : CString());
  }
}

void CCollabControls::OnBrowseDirectory() {
  CFolderDialog dialog(Text(IDS_BROWSE_DIRECTORY).GetString(), TextOf(IDC_CHART_DIRECTORY).GetString(), m_owner);
  if (dialog.DoModal() != IDOK) return;
  CString folder = dialog.GetFolder();
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'/') folder += u'/';
  m_owner->GetDlgItem(IDC_CHART_DIRECTORY)->SetWindowText(folder);
}

void CCollabControls::OnUseOrgTree() {
  CWnd* directory = m_owner->GetDlgItem(IDC_CHART_DIRECTORY);
  if (IsTicked(IDC_USE_ORGTREE)) {
    m_savedDirectory = directory->GetWindowText();
    directory->SetWindowText(CString());
  } else {
    directory->SetWindowText(m_savedDirectory);
  }
  EnableEdits();
}

void CCollabControls::OnMatch() {
  EnableEdits();
  if (IsTicked(IDC_MATCH)) m_owner->GetDlgItem(IDC_MATCH_FIELD)->SetFocus();
}

#include "tools/merge/MergeChartsDlg.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

#include "VLZtxx/ObjectValues.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ZentaraDoc.h"
#include "mainframe/ChartTreeDlg.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "tools/common/ProjectChoice.h"
#include "tools/merge/MergeTexts.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace MergeCharts {

TMergeChoices g_MergeChoices;

namespace {

using Dlg = CMergeChartsDlg;
constexpr DWORD kCheckStyle = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kComboStyle = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kShownStyle = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kMergeItems[] = {
    {EDlgItemKind::Button, -1, u"Project 1:", 7, 7, 300, 92, BS_GROUPBOX},
    {EDlgItemKind::Button, Dlg::IDC_CURRENT1, u"&Use Current Project", 66, 18, 170, 10, kCheckStyle},
    {EDlgItemKind::Text, -1, u"File:", 14, 32, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_PATH1, u"", 66, 30, 170, 12, kShownStyle},
    {EDlgItemKind::Button, Dlg::IDC_BROWSE1, u"Browse...", 242, 29, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Chart Tab:", 14, 48, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_CHART1, u"", 66, 46, 170, 100, kComboStyle},
    {EDlgItemKind::Text, -1, u"Top Position:", 14, 64, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_TOP1, u"", 66, 62, 170, 12, kShownStyle},
    {EDlgItemKind::Button, Dlg::IDC_TREE1, u"View Tree...", 242, 61, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Author:", 14, 81, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_AUTHOR1, u"", 66, 79, 170, 12, kEditStyle},
    {EDlgItemKind::Button, -1, u"Project 2:", 7, 104, 300, 92, BS_GROUPBOX},
    {EDlgItemKind::Button, Dlg::IDC_CURRENT2, u"Use Current &Project", 66, 115, 170, 10, kCheckStyle},
    {EDlgItemKind::Text, -1, u"File:", 14, 129, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_PATH2, u"", 66, 127, 170, 12, kShownStyle},
    {EDlgItemKind::Button, Dlg::IDC_BROWSE2, u"Browse...", 242, 126, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Chart Tab:", 14, 145, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_CHART2, u"", 66, 143, 170, 100, kComboStyle},
    {EDlgItemKind::Text, -1, u"Top Position:", 14, 161, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_TOP2, u"", 66, 159, 170, 12, kShownStyle},
    {EDlgItemKind::Button, Dlg::IDC_TREE2, u"View Tree...", 242, 158, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Author:", 14, 178, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_AUTHOR2, u"", 66, 176, 170, 12, kEditStyle},
    {EDlgItemKind::Text, -1, u"Unique field:", 14, 205, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_UNIQUE, u"", 66, 203, 170, 100, kComboStyle},
    {EDlgItemKind::Button, Dlg::IDC_ORPHAN_DELETED, u"Orphan &deleted positions", 14, 222, 140, 10, kCheckStyle},
    {EDlgItemKind::Button, Dlg::IDC_CREATE_NEW, u"Create &new project", 160, 222, 140, 10, kCheckStyle},
    {EDlgItemKind::Button, Dlg::IDC_CONFLICTS_ONLY, u"Report conf&licts only", 14, 236, 140, 10, kCheckStyle},
    {EDlgItemKind::Button, IDOK, u"OK", 196, 252, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 255, 252, 52, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kMergeTemplate{Dlg::IDD, u"Merge Charts", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     314, 273, u"MS Shell Dlg", 8, kMergeItems, std::size(kMergeItems)};

constexpr UINT kCannotMergeString = 37, kCurrentCannotMergeString = 38, kTreeTitleString = 41,
               kFieldsDifferString = 45, kSameHierarchiesString = 96, kSelectFirstString = 276,
               kSelectSecondString = 278;
constexpr LPCWSTR kFlagsSection = u"MergeCharts", kFlagsEntry = u"Flags";
constexpr int kAuthorLimit = 200;

CString DialogText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

void Warn(UINT id) { AfxMessageBox(DialogText(id).GetString(), MB_ICONEXCLAMATION); }

LONGLONG KeyOf(vlx::XObj* object) {
  auto* data = dynamic_cast<XObject*>(object);
  return data ? data->GetKey64() : -1;
}

XPtr<XChart> ChartWithId(XProject* project, LONGLONG id) {
  if (!project || id == -1) return {};
  return XPtr<XChart>(dynamic_cast<XChart*>(project->FindObject(static_cast<LONG>(id), static_cast<LONG>(id >> 32))));
}

std::vector<XPtr<XChart>> ChartsOf(XProject* project) {
  std::vector<XPtr<XChart>> charts;
  XPtr<XIterator> scenarios, list;
  XPtr<vlx::XObj> first;
  if (!project) return charts;
  project->EnumScenarios(&scenarios);
  auto* scenario = scenarios && scenarios->GetNext(&first) ? dynamic_cast<XChScenario*>(first.get()) : nullptr;
  if (scenario) scenario->EnumCharts(&list);
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (auto* chart = dynamic_cast<XChart*>(item.get())) charts.emplace_back(chart);
  return charts;
}

LONG HierarchyId(XChart* chart) {
  XPtr<XChHierarchy> hierarchy;
  return chart && chart->GetHierarchy(&hierarchy) >= 0 && hierarchy ? hierarchy->GetId() : -1;
}

// The chart the active chart view shows of the project; -1 when it shows another project.
LONGLONG ViewChartOf(XProject* project) {
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  CZTView* view = app ? app->GetActiveZTView() : nullptr;
  if (!view || !project || view->GetXProject() != project) return -1;
  return KeyOf(view->GetXChart());
}

CString NameOf(vlx::XObj* object) {
  CString name;
  XObjectGetName(object, name);
  return name;
}

// Name to definition, the MergeInfo fields left out; a later name replaces an earlier one.
std::unordered_map<std::u16string, XPtr<XChFieldDef>> DefinitionsByName(XProject* project) {
  std::unordered_map<std::u16string, XPtr<XChFieldDef>> byName;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (!definition) continue;
    const CString name = NameOf(definition.get());
    if (!IsMergeInfoName(name)) byName[name.str()] = definition;
  }
  return byName;
}

CString FilePathOf(CZentaraDoc* document) { return document ? document->GetPathName() : CString(); }

}  // namespace

BEGIN_MESSAGE_MAP(CMergeChartsDlg, CHelpDlg)
ON_BN_CLICKED(CMergeChartsDlg::IDC_BROWSE1, OnBrowse1)
ON_BN_CLICKED(CMergeChartsDlg::IDC_BROWSE2, OnBrowse2)
ON_BN_CLICKED(CMergeChartsDlg::IDC_TREE1, OnViewTree1)
ON_BN_CLICKED(CMergeChartsDlg::IDC_TREE2, OnViewTree2)
ON_BN_CLICKED(CMergeChartsDlg::IDC_CURRENT1, OnUseCurrent1)
ON_BN_CLICKED(CMergeChartsDlg::IDC_CURRENT2, OnUseCurrent2)
ON_MESSAGE(CMergeChartsDlg::kReloadMessage, OnReload)
ON_CBN_SELCHANGE(CMergeChartsDlg::IDC_CHART1, OnChartTab1Changed)
ON_CBN_SELCHANGE(CMergeChartsDlg::IDC_CHART2, OnChartTab2Changed)
END_MESSAGE_MAP()

CMergeChartsDlg::CMergeChartsDlg(CZentaraDoc* document, CWnd* parent)
    : CHelpDlg(kMergeTemplate, parent), m_document(document), m_app(dynamic_cast<XChartApp*>(AfxGetApp())) {
  TSide& one = m_sides[0];
  one.path = IDC_PATH1, one.browse = IDC_BROWSE1, one.chart = IDC_CHART1, one.top = IDC_TOP1, one.tree = IDC_TREE1,
  one.current = IDC_CURRENT1, one.author = IDC_AUTHOR1;
  TSide& two = m_sides[1];
  two.path = IDC_PATH2, two.browse = IDC_BROWSE2, two.chart = IDC_CHART2, two.top = IDC_TOP2, two.tree = IDC_TREE2,
  two.current = IDC_CURRENT2, two.author = IDC_AUTHOR2;
}

CMergeChartsDlg::~CMergeChartsDlg() = default;

bool CMergeChartsDlg::IsChecked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() != 0; }
void CMergeChartsDlg::Check(int id, bool checked) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(checked ? 1 : 0); }
void CMergeChartsDlg::Enable(int id, bool enabled) { GetDlgItem(id)->EnableWindow(enabled ? TRUE : FALSE); }
CComboBox CMergeChartsDlg::Combo(int id) const { return CComboBox(GetDlgItem(id)->GetSafeHwnd()); }

void CMergeChartsDlg::LoadFlags() {
  if (CWinApp* app = AfxGetApp()) m_settings.flags = app->GetProfileInt(kFlagsSection, kFlagsEntry, int(m_settings.flags));
}

void CMergeChartsDlg::SaveFlags() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kFlagsSection, kFlagsEntry, int(m_settings.flags));
}

bool CMergeChartsDlg::LoadProject(XProject* project, bool side1, bool chooseTop, bool warn) {
  if (!project) return false;
  std::vector<XPtr<XChFieldDef>> candidates;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (definition && definition->GetType() != eftPicture && IsFieldRefreshable(definition.get()) &&
        !IsMergeInfoName(NameOf(definition.get())))
      candidates.push_back(definition);
  }
  if (candidates.empty()) {
    if (warn) Warn(kCannotMergeString);
    return false;
  }
  TSide& side = Side(side1);
  CComboBox charts = Combo(side.chart);
  side.chartIds.clear();
  charts.ResetContent();
  Enable(side.chart, true);
  XPtr<XChHierarchy> hierarchy;
  for (const XPtr<XChart>& chart : ChartsOf(project)) {
    charts.AddString(NameOf(chart.get()).GetString());
    side.chartIds.push_back(KeyOf(chart.get()));
    if (!hierarchy) chart->GetHierarchy(&hierarchy);
  }
  charts.SetCurSel(0);
  if (side1) {
    LONG preferred = GetRefreshFieldId(project);
    XPtr<XChFieldDef> known;
    if (preferred == -1 || !project->GetFieldDef(preferred, &known) || !known)
      preferred = GetMostUniqueField(project, hierarchy.get());
    CComboBox fields = Combo(IDC_UNIQUE);
    fields.ResetContent();
    Enable(IDC_UNIQUE, true);
    int selected = -1;
    for (const XPtr<XChFieldDef>& definition : candidates) {
      const int row = fields.AddString(NameOf(definition.get()).GetString());
      fields.SetItemData(row, DWORD_PTR(definition->GetId()));
      if (selected < 0 && definition->GetId() == preferred) selected = row;
    }
    fields.SetCurSel(selected < 0 ? 0 : selected);
  }
  Enable(side.top, true);
  if (chooseTop) ChooseTopPosition(project, side1, -1);
  Enable(side.author, true);
  CString author;
  XPtr<XIterator> authors;
  if (XVersion* version = project->GetVersion()) version->EnumAuthors(&authors);
  for (XPtr<vlx::XObj> item; authors && authors->GetNext(&item);) author = NameOf(item.get());
  GetDlgItem(side.author)->SetWindowText(author);
  Enable(side.tree, true);
  return true;
}

XPtr<XChart> CMergeChartsDlg::SelectedChart(bool side1, XProject* project) {
  const TSide& side = Side(side1);
  if (!project) project = side.project.get();
  const int row = Combo(side.chart).GetCurSel();
  if (!project || row < 0 || size_t(row) >= side.chartIds.size()) return {};
  return ChartWithId(project, side.chartIds[size_t(row)]);
}

void CMergeChartsDlg::ChooseTopPosition(XProject* project, bool side1, LONG recordId) {
  TSide& side = Side(side1);
  const XPtr<XChart> chart = SelectedChart(side1, project);
  XPtr<XChHierarchy> hierarchy;
  if (!chart || chart->GetHierarchy(&hierarchy) < 0 || !hierarchy) return;

  XPtr<XChRecord> record;
  XPtr<XChPosition> box;
  if (recordId == -1 || !hierarchy->GetRecord(recordId, &record) || !record || !record->GetBox(chart.get(), &box)) {
    // The first record at the top of the hierarchy that has a box in the chart.
    record.Release();
    XPtr<XIterator> roots;
    hierarchy->EnumDown(&roots);
    for (XPtr<vlx::XObj> item; !record && roots && roots->GetNext(&item);) {
      auto* root = dynamic_cast<XChRecord*>(item.get());
      XPtr<XChPosition> shown;
      if (root && root->GetBox(chart.get(), &shown) && shown) record = XPtr<XChRecord>(root);
    }
  }
  if (!record) return;
  CString name;
  GetRecordPersonName(record.get(), name);
  GetDlgItem(side.top)->SetWindowText(name);
  side.topPosition = record->GetId();
}

void CMergeChartsDlg::ViewTree(bool side1) {
  TSide& side = Side(side1);
  const XPtr<XChart> chart = SelectedChart(side1);
  if (!chart) return;
  std::u16string title = DialogText(kTreeTitleString).str();
  if (const size_t at = title.find(u"%d"); at != std::u16string::npos) title.replace(at, 2, side1 ? u"1" : u"2");
  CChartTreeDlg tree(chart.get(), side.topPosition, true, side.treeState, title.c_str(), this);
  if (tree.DoModal() != IDOK) return;
  side.treeState = tree.GetFieldId();
  ChooseTopPosition(side.project.get(), side1, tree.GetSelectedRecord());
}

void CMergeChartsDlg::ChartTabChanged(bool side1) {
  if (Side(side1).project) ChooseTopPosition(Side(side1).project.get(), side1, -1);
}

XPtr<XChart> CMergeChartsDlg::CurrentChart(int index) {
  const std::vector<XPtr<XChart>> charts = ChartsOf(m_document ? m_document->GetXProject() : nullptr);
  return index >= 0 && size_t(index) < charts.size() ? charts[size_t(index)] : XPtr<XChart>();
}

int CMergeChartsDlg::FindOtherHierarchyChart(XChart* chart) {
  if (!m_document) return -1;
  const std::vector<XPtr<XChart>> charts = ChartsOf(m_document->GetXProject());
  const auto at = std::find_if(charts.begin(), charts.end(), [chart](const XPtr<XChart>& c) { return c.get() == chart; });
  const int given = at == charts.end() ? -1 : int(at - charts.begin());
  const LONG hierarchy = HierarchyId(chart);
  for (size_t i = size_t(given + 1); i < charts.size(); ++i)
    if (HierarchyId(charts[i].get()) != hierarchy) return int(i);
  for (int i = 0; i < given; ++i)
    if (HierarchyId(charts[size_t(i)].get()) != hierarchy) return i;
  return -1;
}

bool CMergeChartsDlg::CheckFieldDefinitions() {
  XProject* project1 = SideProject(true);
  XProject* project2 = SideProject(false);
  if (!project1 || !project2) return false;
  auto names1 = DefinitionsByName(project1);
  for (const auto& [name, definition] : DefinitionsByName(project2)) {
    const auto match = names1.find(name);
    if (match == names1.end() || match->second->GetSchema() != definition->GetSchema()) return false;
    names1.erase(match);
  }
  return names1.empty();
}

void CMergeChartsDlg::SelectChartId(bool side1, LONGLONG id) {
  const TSide& side = Side(side1);
  const auto at = std::find(side.chartIds.begin(), side.chartIds.end(), id);
  if (id != -1 && at != side.chartIds.end()) Combo(side.chart).SetCurSel(int(at - side.chartIds.begin()));
}

void CMergeChartsDlg::ShowPath(bool side1, const CString& path) {
  GetDlgItem(Side(side1).path)->SetWindowText(path);
  Enable(Side(side1).path, true);
}

// otherChart: the chart of the current project with another hierarchy to show, -1 for the view's.
bool CMergeChartsDlg::TakeCurrentProject(bool side1, int otherChart, bool warn) {
  XProject* project = m_document->GetXProject();
  if (!LoadProject(project, side1, false, warn)) return false;
  TSide& side = Side(side1);
  side.fromCurrent = true;
  side.project = XPtr<XProject>(project);
  ShowPath(side1, FilePathOf(m_document));
  // The chart of the other hierarchy also without a chart view, so that the sides never start on
  // one hierarchy.
  if (otherChart >= 0) Combo(side.chart).SetCurSel(otherChart);
  else SelectChartId(side1, ViewChartOf(project));
  ChooseTopPosition(project, side1, -1);
  return true;
}

BOOL CMergeChartsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CEdit(GetDlgItem(IDC_AUTHOR1)->GetSafeHwnd()).LimitText(kAuthorLimit);
  CEdit(GetDlgItem(IDC_AUTHOR2)->GetSafeHwnd()).LimitText(kAuthorLimit);
  LoadFlags();
  Check(IDC_ORPHAN_DELETED, m_settings.flags & TMergeSettings::OrphanDeleted);
  Check(IDC_CREATE_NEW, m_settings.flags & TMergeSettings::CreateNew);
  Check(IDC_CONFLICTS_ONLY, m_settings.flags & TMergeSettings::ConflictsOnly);
  if (!m_document) {
    Enable(IDC_CURRENT1, false);
    Enable(IDC_CURRENT2, false);
    m_settings.flags &= ~DWORD(TMergeSettings::CurrentProject1 | TMergeSettings::CurrentProject2);
  }
  for (const TSide& side : m_sides)
    for (const int id : {side.chart, side.top, side.author, side.path, side.tree}) Enable(id, false);
  Enable(IDC_UNIQUE, false);

  if (m_document && (m_settings.flags & TMergeSettings::CurrentProject1) && TakeCurrentProject(true, -1, true)) {
    Check(IDC_CURRENT1, true);
    Enable(IDC_BROWSE1, false);
  } else if (!(m_settings.flags & TMergeSettings::CurrentProject1) && !g_MergeChoices.sides[0].path.IsEmpty()) {
    m_reload |= 0x1;
  }
  if (!(m_settings.flags & TMergeSettings::CurrentProject2)) {
    if (!g_MergeChoices.sides[1].path.IsEmpty()) m_reload |= 0x2;
  } else if (m_document) {
    int other = -1;
    bool possible = true;
    if (Side(true).fromCurrent) {
      other = FindOtherHierarchyChart(SelectedChart(true).get());
      possible = other >= 0;
    }
    if (possible && TakeCurrentProject(false, other, true)) {
      Check(IDC_CURRENT2, true);
      Enable(IDC_BROWSE2, false);
    } else {
      Check(IDC_CURRENT2, false);
    }
  }
  // The remembered files open once the dialog is on screen.
  PostMessage(kReloadMessage);
  return TRUE;
}

LRESULT CMergeChartsDlg::OnReload(WPARAM, LPARAM) {
  if (m_reload == 0) return 0;
  CWaitCursor wait;
  EnableWindow(FALSE);
  for (const bool side1 : {true, false}) {
    if (!(m_reload & (side1 ? 0x1 : 0x2))) continue;
    const TMergeChoices::TSide& remembered = g_MergeChoices.sides[side1 ? 0 : 1];
    TSide& side = Side(side1);
    side.treeState = remembered.treeState;
    const XPtr<XProject> project = OpenProjectAt(m_app, remembered.path, false);
    if (!project || !LoadProject(project.get(), side1, !side1, true)) continue;
    side.project = project;
    ShowPath(side1, remembered.path);
    SelectChartId(side1, remembered.chartId);
    if (side1) {
      CComboBox fields = Combo(IDC_UNIQUE);
      for (int row = 0; row < fields.GetCount(); ++row)
        if (LONG(fields.GetItemData(row)) == g_MergeChoices.uniqueField) fields.SetCurSel(row);
    }
    ChooseTopPosition(project.get(), side1, remembered.topPosition);
  }
  EnableWindow(TRUE);
  DiscardInput(this);
  return 0;
}

void CMergeChartsDlg::Browse(bool side1) {
  TSide& side = Side(side1);
  const CString path = ChooseProjectFile(this, GetDlgItem(side.path)->GetWindowText(), m_app);
  if (path.IsEmpty()) return;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  UpdateWindow();
  CWaitCursor wait;
  const XPtr<XProject> project = OpenProjectAt(m_app, path, true);
  if (!project || !LoadProject(project.get(), side1, true, true)) return;
  side.project = project;
  ShowPath(side1, path);
  Check(side.current, false);
  side.treeState = -1;
  side.fromCurrent = false;
}

void CMergeChartsDlg::UseCurrentProject(bool side1) {
  if (!m_document) return;
  TSide& side = Side(side1);
  const TSide& other = Side(!side1);
  CComboBox charts = Combo(side.chart);
  if (IsChecked(side.current)) {
    int otherChart = -1;
    if (IsChecked(other.current) && !other.chartIds.empty() && Combo(other.chart).GetCurSel() >= 0) {
      otherChart = FindOtherHierarchyChart(SelectedChart(!side1).get());
      if (otherChart < 0) {
        Warn(kSameHierarchiesString);
        Check(side.current, false);
        return;
      }
    }
    if (!side.fromCurrent) {
      if (!TakeCurrentProject(side1, otherChart, false)) {
        Warn(kCurrentCannotMergeString);
        Check(side.current, false);
        return;
      }
      side.treeState = -1;
    } else {
      side.project = XPtr<XProject>(m_document->GetXProject());
      side.treeState = side.savedTreeState;
      charts.SetCurSel(otherChart >= 0 ? otherChart : side.savedChart);
      if (side1) Combo(IDC_UNIQUE).SetCurSel(side.savedField);
      GetDlgItem(side.top)->SetWindowText(side.savedTop);
      GetDlgItem(side.author)->SetWindowText(side.savedAuthor);
      ShowPath(side1, FilePathOf(m_document));
      for (const int id : {side.chart, side.top, side.author, side.tree}) Enable(id, true);
      if (side1) Enable(IDC_UNIQUE, true);
    }
    Enable(side.browse, false);
    return;
  }
  side.project.Release();
  GetDlgItem(side.path)->SetWindowText(CString());
  Enable(side.path, false);
  side.savedChart = charts.GetCurSel();
  if (side1) side.savedField = Combo(IDC_UNIQUE).GetCurSel();
  side.savedTreeState = side.treeState;
  side.savedTop = GetDlgItem(side.top)->GetWindowText();
  side.savedAuthor = GetDlgItem(side.author)->GetWindowText();
  charts.SetCurSel(-1);
  Enable(side.chart, false);
  if (side1) {
    Combo(IDC_UNIQUE).SetCurSel(-1);
    Enable(IDC_UNIQUE, false);
  }
  for (const int id : {side.top, side.author}) {
    GetDlgItem(id)->SetWindowText(CString());
    Enable(id, false);
  }
  Enable(side.tree, false);
  Enable(side.browse, true);
}

void CMergeChartsDlg::OnOK() {
  XProject* project1 = SideProject(true);
  XProject* project2 = SideProject(false);
  if (!project1) return Warn(kSelectFirstString);
  if (!project2) return Warn(kSelectSecondString);
  if (!CheckFieldDefinitions()) return Warn(kFieldsDifferString);
  CComboBox fields = Combo(IDC_UNIQUE);
  const int row = fields.GetCurSel();
  XPtr<XChFieldDef> unique1;
  if (row < 0 || !project1->GetFieldDef(LONG(fields.GetItemData(row)), &unique1) || !unique1) return;
  XPtr<XChFieldDef> unique2;
  const CString uniqueName = NameOf(unique1.get());
  XPtr<XIterator> definitions;
  project2->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; !unique2 && definitions && definitions->GetNext(&item);) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (definition && NameOf(definition).str() == uniqueName.str()) unique2 = XPtr<XChFieldDef>(definition);
  }
  if (!unique2 || unique2->GetSchema() != unique1->GetSchema()) return Warn(kFieldsDifferString);
  const XPtr<XChart> chart1 = SelectedChart(true), chart2 = SelectedChart(false);
  if (project1 == project2) {
    const LONG hierarchy1 = HierarchyId(chart1.get()), hierarchy2 = HierarchyId(chart2.get());
    if (hierarchy1 == -1 || hierarchy2 == -1) return;
    if (hierarchy1 == hierarchy2) return Warn(kSameHierarchiesString);
  }
  const auto set = [&](DWORD bit, bool on) { m_settings.flags = on ? (m_settings.flags | bit) : (m_settings.flags & ~bit); };
  set(TMergeSettings::OrphanDeleted, IsChecked(IDC_ORPHAN_DELETED));
  set(TMergeSettings::CreateNew, IsChecked(IDC_CREATE_NEW));
  set(TMergeSettings::ConflictsOnly, IsChecked(IDC_CONFLICTS_ONLY));
  set(TMergeSettings::CurrentProject1, m_document && IsChecked(IDC_CURRENT1));
  set(TMergeSettings::CurrentProject2, m_document && IsChecked(IDC_CURRENT2));
  SaveFlags();
  m_settings.project1 = Side(true).project;
  m_settings.project2 = Side(false).project;
  m_settings.chart1Id = KeyOf(chart1.get());
  m_settings.chart2Id = KeyOf(chart2.get());
  m_settings.uniqueField1 = unique1->GetId();
  m_settings.uniqueField2 = unique2->GetId();
  m_settings.topPosition1 = Side(true).topPosition;
  m_settings.topPosition2 = Side(false).topPosition;
  m_settings.author1 = GetDlgItem(IDC_AUTHOR1)->GetWindowText();
  m_settings.author1.Trim();
  m_settings.author2 = GetDlgItem(IDC_AUTHOR2)->GetWindowText();
  m_settings.author2.Trim();
  for (const bool side1 : {true, false}) {
    if (IsChecked(Side(side1).current)) continue;
    TMergeChoices::TSide& remembered = g_MergeChoices.sides[side1 ? 0 : 1];
    remembered.chartId = side1 ? m_settings.chart1Id : m_settings.chart2Id;
    remembered.topPosition = Side(side1).topPosition;
    remembered.treeState = Side(side1).treeState;
    remembered.path = GetDlgItem(Side(side1).path)->GetWindowText();
    if (side1) g_MergeChoices.uniqueField = m_settings.uniqueField1;
  }
  CHelpDlg::OnOK();
}

}  // namespace MergeCharts

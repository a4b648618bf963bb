#include "tools/deltareports/CompareDlgs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "VLZtsm/TSysData.h"
#include "VLZtxx/ObjectValues.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/FilePreviews.h"
#include "ZTViewCtrl/SaveEncodingMgr.h"
#include "ZTViewCtrl/XChartApp.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "document/ModelStrings.h"
#include "document/ZentaraDoc.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "tools/common/ProjectChoice.h"
#include "tools/deltareports/SelectFieldsDlg.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace DeltaReports {

TDeltaRememberedChoices g_DeltaRememberedChoices;

namespace {

using Dlg = CDeltaReportsDlg;
using Ref = CRefProjectDlg;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kCompareItems[] = {
    {EDlgItemKind::Button, -1, u"Compare (Project):", 7, 7, 300, 74, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"Pro&ject:", 14, 20, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_COMPARE_PATH, u"", 66, 18, 170, 12, kEdit},
    {EDlgItemKind::Button, Dlg::IDC_COMPARE_BROWSE, u"&Browse...", 242, 17, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Chart Tab:", 14, 38, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_COMPARE_CHART, u"", 66, 36, 170, 100, kCombo},
    {EDlgItemKind::Text, -1, u"Uni&que field:", 14, 56, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_COMPARE_FIELD, u"", 66, 54, 170, 100, kCombo},
    {EDlgItemKind::Button, Dlg::IDC_COMPARE_CURRENT, u"&Use Current Project", 66, 68, 170, 10, kCheck},
    {EDlgItemKind::Button, -1, u"To (Project):", 7, 86, 300, 74, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&Project:", 14, 99, 50, 8, 0},
    {EDlgItemKind::Edit, Dlg::IDC_TO_PATH, u"", 66, 97, 170, 12, kEdit},
    {EDlgItemKind::Button, Dlg::IDC_TO_BROWSE, u"Bro&wse...", 242, 96, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"C&hart Tab:", 14, 117, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_TO_CHART, u"", 66, 115, 170, 100, kCombo},
    {EDlgItemKind::Text, -1, u"U&nique field:", 14, 135, 50, 8, 0},
    {EDlgItemKind::ComboBox, Dlg::IDC_TO_FIELD, u"", 66, 133, 170, 100, kCombo},
    {EDlgItemKind::Button, Dlg::IDC_TO_CURRENT, u"Use Current Pr&oject", 66, 147, 170, 10, kCheck},
    {EDlgItemKind::Button, -1, u"Include:", 7, 165, 300, 40, BS_GROUPBOX},
    {EDlgItemKind::Button, Dlg::IDC_HEADERS, u"H&eaders", 14, 178, 70, 10, kCheck},
    {EDlgItemKind::Button, Dlg::IDC_FILE_INFO, u"File &Info", 90, 178, 70, 10, kCheck},
    {EDlgItemKind::Button, Dlg::IDC_PREVIOUS, u"Previous &Values", 166, 178, 80, 10, kCheck},
    {EDlgItemKind::Button, Dlg::IDC_SELECT_FIELDS, u"Select &Fields...", 14, 189, 80, 14, WS_TABSTOP},
    {EDlgItemKind::Button, Dlg::IDC_ADVANCED, u"&Advanced...", 7, 212, 60, 14, WS_TABSTOP},
    {EDlgItemKind::Button, Dlg::IDC_VIEW_REPORT, u"View &Delta Report", 74, 214, 100, 10, kCheck},
    {EDlgItemKind::Button, IDOK, u"OK", 196, 212, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 255, 212, 52, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kCompareTemplate{Dlg::IDD, u"Compare Charts", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       314, 233, u"MS Shell Dlg", 8, kCompareItems, std::size(kCompareItems)};

constexpr DLGITEMTEMPLATE kRefItems[] = {
    {EDlgItemKind::Button, Ref::IDC_USE_REFERENCE, u"Compare To &Reference Project", 7, 7, 200, 10, kCheck},
    {EDlgItemKind::Button, -1, u"Reference (Project):", 7, 21, 300, 74, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"Pro&ject:", 14, 34, 50, 8, 0},
    {EDlgItemKind::Edit, Ref::IDC_PATH, u"", 66, 32, 170, 12, kEdit},
    {EDlgItemKind::Button, Ref::IDC_BROWSE, u"&Browse...", 242, 31, 58, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Chart Tab:", 14, 52, 50, 8, 0},
    {EDlgItemKind::ComboBox, Ref::IDC_CHART, u"", 66, 50, 170, 100, kCombo},
    {EDlgItemKind::Text, -1, u"Uni&que field:", 14, 70, 50, 8, 0},
    {EDlgItemKind::ComboBox, Ref::IDC_FIELD, u"", 66, 68, 170, 100, kCombo},
    {EDlgItemKind::Button, Ref::IDC_CURRENT, u"&Use Current Project", 66, 82, 170, 10, kCheck},
    {EDlgItemKind::Button, IDOK, u"OK", 196, 102, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 255, 102, 52, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kRefTemplate{Ref::IDD, u"Advanced Compare Charts", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   314, 123, u"MS Shell Dlg", 8, kRefItems, std::size(kRefItems)};

constexpr UINT kCannotCompare = 274, kCurrentCannotCompare = 268, kCantOpen = IDS_CANT_OPEN_FILE, kSelectFirst = 276,
               kSelectSecond = 278, kNotComparable = 316, kRefNotComparable = 98, kSelectReference = 97, kOpenTitle = 104,
               kChartFilter = 530, kReportName = 693, kReportFilter = 134;
constexpr LPCWSTR kSection = u"DeltaReports", kFlagsEntry = u"Flags";

// The main table first, then the document's, which holds "Can't open file".
CString Loaded(UINT id) {
  CString text;
  if (!AfxLoadString(id, text) || text.IsEmpty()) text = ModelString(id);
  return text;
}

void Say(UINT id, const CString& argument = CString()) {
  std::u16string text = Loaded(id).str();
  if (const size_t at = text.find(u"%s"); at != std::u16string::npos) text.replace(at, 2, argument.str());
  AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
}

XChartApp* AppInterface() { return dynamic_cast<XChartApp*>(AfxGetApp()); }

CString PathOf(CZentaraDoc* document) { return document ? document->GetPathName() : CString(); }

CString FilePath(XProject* project) {
  CString path;
  if (XVersion* version = project ? project->GetVersion() : nullptr) version->GetFilePath(path);
  return path;
}

LONGLONG KeyOf(vlx::XObj* object) {
  auto* data = dynamic_cast<XObject*>(object);
  return data ? data->GetKey64() : -1;
}

// The chart that the active chart view shows of the project, -1 when it shows another project.
LONGLONG ViewChartOf(XProject* project) {
  auto* app = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  CZTView* view = app ? app->GetActiveZTView() : nullptr;
  if (!view || !project || view->GetXProject() != project) return -1;
  return KeyOf(view->GetXChart());
}

XPtr<XChFieldDef> Definition(XProject* project, LONG id) {
  XPtr<XChFieldDef> definition;
  if (!project || id < 0 || !project->GetFieldDef(id, &definition)) return {};
  return definition;
}

// Fills a side's two boxes from the project; shared by both dialogs.
bool FillSide(CWnd* dialog, TCompareSide& side, XProject* project, bool report, std::vector<LONG>* chosen) {
  if (!project) return false;
  std::vector<XPtr<XChFieldDef>> candidates, all;
  XPtr<XIterator> definitions;
  project->EnumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    XPtr<XChFieldDef> definition(dynamic_cast<XChFieldDef*>(item.get()));
    if (!definition) continue;
    all.push_back(definition);
    if (definition->GetType() != eftPicture && IsFieldRefreshable(definition.get())) candidates.push_back(definition);
  }
  if (candidates.empty()) {
    if (report) Say(kCannotCompare);
    return false;
  }
  if (chosen) {
    chosen->clear();
    for (const auto& definition : all)
      if (definition->GetKind() != 3 && definition->GetType() != eftPicture) chosen->push_back(definition->GetId());
  }
  CComboBox charts(dialog->GetDlgItem(side.chartBox)->GetSafeHwnd());
  side.chartIds.clear();
  charts.ResetContent();
  dialog->GetDlgItem(side.chartBox)->EnableWindow(TRUE);
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  XPtr<vlx::XObj> first;
  XPtr<XChHierarchy> hierarchy;
  if (scenarios && scenarios->GetNext(&first)) {
    if (auto* scenario = dynamic_cast<XChScenario*>(first.get())) {
      XPtr<XIterator> list;
      scenario->EnumCharts(&list);
      for (XPtr<vlx::XObj> item; list && list->GetNext(&item);) {
        auto* chart = dynamic_cast<XChart*>(item.get());
        if (!chart) continue;
        CString name;
        XObjectGetName(chart, name);
        charts.AddString(name.GetString());
        side.chartIds.push_back(KeyOf(chart));
        if (!hierarchy) chart->GetHierarchy(&hierarchy);
      }
    }
  }
  charts.SetCurSel(0);
  LONG preferred = GetRefreshFieldId(project);
  if (preferred == -1 || !Definition(project, preferred)) preferred = GetMostUniqueField(project, hierarchy.get());
  CComboBox fields(dialog->GetDlgItem(side.fieldBox)->GetSafeHwnd());
  fields.ResetContent();
  dialog->GetDlgItem(side.fieldBox)->EnableWindow(TRUE);
  int selected = 0;
  bool found = false;
  for (const auto& definition : candidates) {
    CString name;
    XObjectGetName(definition.get(), name);
    const int row = fields.AddString(name.GetString());
    fields.SetItemData(row, DWORD_PTR(definition->GetId()));
    if (!found && definition->GetId() == preferred) {
      selected = row;
      found = true;
    }
  }
  fields.SetCurSel(selected);
  return true;
}

void SelectChart(CWnd* dialog, const TCompareSide& side, LONGLONG id) {
  const auto at = std::find(side.chartIds.begin(), side.chartIds.end(), id);
  if (id != -1 && at != side.chartIds.end())
    CComboBox(dialog->GetDlgItem(side.chartBox)->GetSafeHwnd()).SetCurSel(int(at - side.chartIds.begin()));
}

void SelectField(CWnd* dialog, const TCompareSide& side, LONG id) {
  CComboBox fields(dialog->GetDlgItem(side.fieldBox)->GetSafeHwnd());
  for (int row = 0; row < fields.GetCount(); ++row)
    if (LONG(fields.GetItemData(row)) == id) {
      fields.SetCurSel(row);
      return;
    }
}

LONG SelectedField(CWnd* dialog, const TCompareSide& side) {
  CComboBox fields(dialog->GetDlgItem(side.fieldBox)->GetSafeHwnd());
  const int row = fields.GetCurSel();
  return row < 0 ? -1 : LONG(fields.GetItemData(row));
}

LONGLONG SelectedChart(CWnd* dialog, const TCompareSide& side) {
  const int row = CComboBox(dialog->GetDlgItem(side.chartBox)->GetSafeHwnd()).GetCurSel();
  return row < 0 || size_t(row) >= side.chartIds.size() ? -1 : side.chartIds[size_t(row)];
}

EFieldType TypeOf(XProject* project, LONG id) {
  const XPtr<XChFieldDef> definition = Definition(project, id);
  return definition ? definition->GetType() : eftNone;
}

}  // namespace

// --- Report file types ---

TReportFilter ReportFilterFor(int excelVersion) {
  std::u16string filter = Loaded(kReportFilter).str();
  const std::u16string xls = u"*.xls|", xlsx = u"*.xlsx|";
  TReportFilter made;
  const size_t afterXls = filter.find(xls), xlsxAt = filter.find(xlsx);
  const size_t afterXlsx = xlsxAt == std::u16string::npos ? std::u16string::npos : xlsxAt + xlsx.size();
  if (excelVersion >= 12) {
    made.defaultExtension = u"xls";
    made.encodedEntries = {2, 3};
  } else if (excelVersion >= 1) {
    if (afterXls != std::u16string::npos && afterXlsx != std::u16string::npos)
      filter.erase(afterXls + xls.size(), afterXlsx - afterXls - xls.size());
    made.defaultExtension = u"xls";
    made.encodedEntries = {1, 2};
  } else {
    if (afterXlsx != std::u16string::npos) filter.erase(0, afterXlsx);
    made.defaultExtension = u"txt";
    made.encodedEntries = {0, 1};
  }
  made.filter = filter.c_str();
  return made;
}

int ReportKindFor(int excelVersion, int entry) {
  if (excelVersion <= 0) return entry + 2;
  if (excelVersion < 12) return entry + 1;
  return entry < 2 ? 1 : entry;
}

// --- The compare dialog ---

BEGIN_MESSAGE_MAP(CDeltaReportsDlg, CHelpDlg)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_COMPARE_BROWSE, OnBrowseCompare)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_TO_BROWSE, OnBrowseTo)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_ADVANCED, OnAdvanced)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_SELECT_FIELDS, OnSelectFields)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_COMPARE_CURRENT, OnUseCurrentCompare)
ON_BN_CLICKED(CDeltaReportsDlg::IDC_TO_CURRENT, OnUseCurrentTo)
ON_MESSAGE(kLoadRememberedMessage, OnLoadRemembered)
END_MESSAGE_MAP()

CDeltaReportsDlg::CDeltaReportsDlg(CZentaraDoc* document, CWnd* parent)
    : CHelpDlg(kCompareTemplate, parent), m_document(document), m_app(AppInterface()) {
  m_sides[Compare] = {{}, {}, -1, -1, false, IDC_COMPARE_PATH, IDC_COMPARE_BROWSE, IDC_COMPARE_CHART, IDC_COMPARE_FIELD,
                      IDC_COMPARE_CURRENT};
  m_sides[To] = {{}, {}, -1, -1, false, IDC_TO_PATH, IDC_TO_BROWSE, IDC_TO_CHART, IDC_TO_FIELD, IDC_TO_CURRENT};
}

CDeltaReportsDlg::~CDeltaReportsDlg() = default;

bool CDeltaReportsDlg::IsChecked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() != 0; }
void CDeltaReportsDlg::Check(int id, bool checked) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(checked ? 1 : 0); }
void CDeltaReportsDlg::Enable(int id, bool enabled) { GetDlgItem(id)->EnableWindow(enabled ? TRUE : FALSE); }

bool CDeltaReportsDlg::LoadSide(XProject* project, ESide side, bool report) {
  if (!FillSide(this, m_sides[side], project, report, side == Compare ? &m_chosenFields : nullptr)) return false;
  if (side == Compare) Enable(IDC_SELECT_FIELDS, true);
  return true;
}

void CDeltaReportsDlg::ShowPath(ESide side, const CString& path) {
  GetDlgItem(m_sides[side].pathId)->SetWindowText(path);
  Enable(m_sides[side].pathId, true);
}

void CDeltaReportsDlg::SelectViewChart(ESide side) {
  SelectChart(this, m_sides[side], ViewChartOf(m_sides[side].project.get()));
}

BOOL CDeltaReportsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (CWinApp* app = AfxGetApp()) m_settings.flags = app->GetProfileInt(kSection, kFlagsEntry, int(m_settings.flags));
  Check(IDC_HEADERS, m_settings.flags & TDeltaReportSettings::IncludeHeaders);
  Check(IDC_FILE_INFO, m_settings.flags & TDeltaReportSettings::IncludeFileInfo);
  Check(IDC_PREVIOUS, m_settings.flags & TDeltaReportSettings::PreviousValues);
  Check(IDC_VIEW_REPORT, m_settings.flags & TDeltaReportSettings::ViewReport);
  const DWORD currentBits[2] = {TDeltaReportSettings::UseCurrentCompare, TDeltaReportSettings::UseCurrentTo};
  if (!m_document) m_settings.flags &= ~DWORD(currentBits[Compare] | currentBits[To]);
  for (const ESide side : {Compare, To}) {
    TCompareSide& s = m_sides[side];
    if (!m_document) {
      Enable(s.currentBox, false);
    } else {
      Check(s.currentBox, m_settings.flags & currentBits[side]);
      Enable(s.browseId, !(m_settings.flags & currentBits[side]));
    }
    Enable(s.chartBox, false);
    Enable(s.fieldBox, false);
    Enable(s.pathId, false);
  }
  Enable(IDC_SELECT_FIELDS, false);
  for (const ESide side : {Compare, To}) {
    TCompareSide& s = m_sides[side];
    if (m_document && (m_settings.flags & currentBits[side])) {
      XProject* project = m_document->GetXProject();
      if (LoadSide(project, side, true)) {
        s.fromCurrent = true;
        s.project = XPtr<XProject>(project);
        ShowPath(side, PathOf(m_document));
        SelectViewChart(side);
      } else {
        Check(s.currentBox, false);
        Enable(s.browseId, true);
      }
    } else if (!g_DeltaRememberedChoices.sides[side].path.IsEmpty()) {
      m_pending |= side == Compare ? 0x1 : 0x2;
    }
  }
  // The dialog is shown right after this: the remembered files are opened once it is on screen.
  PostMessage(kLoadRememberedMessage);
  return TRUE;
}

LRESULT CDeltaReportsDlg::OnLoadRemembered(WPARAM, LPARAM) {
  if (m_pending == 0) return 0;
  {
    CWaitCursor wait;
    EnableWindow(FALSE);
    for (const ESide side : {Compare, To}) {
      if (!(m_pending & (side == Compare ? 0x1 : 0x2))) continue;
      const TDeltaRememberedChoice& remembered = g_DeltaRememberedChoices.sides[side];
      const XPtr<XProject> project = OpenProjectAt(m_app, remembered.path, false);
      if (!project || !LoadSide(project.get(), side, true)) continue;
      m_sides[side].project = project;
      ShowPath(side, remembered.path);
      SelectChart(this, m_sides[side], remembered.chartId);
      SelectField(this, m_sides[side], remembered.keyField);
    }
    m_pending = 0;
    EnableWindow(TRUE);
    DiscardInput(this);
  }
  return 0;
}

void CDeltaReportsDlg::Browse(ESide side) {
  TCompareSide& s = m_sides[side];
  const CString path = ChooseProjectFile(this, GetDlgItem(s.pathId)->GetWindowText(), m_app);
  if (path.IsEmpty()) return;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  UpdateWindow();
  CWaitCursor wait;
  const XPtr<XProject> project = OpenProjectAt(m_app, path, true);
  if (!project || !LoadSide(project.get(), side, true)) return;
  s.project = project;
  ShowPath(side, path);
  Check(s.currentBox, false);
  s.fromCurrent = false;
}

void CDeltaReportsDlg::UseCurrentProject(ESide side) {
  if (!m_document) return;
  TCompareSide& s = m_sides[side];
  CComboBox charts(GetDlgItem(s.chartBox)->GetSafeHwnd()), fields(GetDlgItem(s.fieldBox)->GetSafeHwnd());
  if (IsChecked(s.currentBox)) {
    XProject* project = m_document->GetXProject();
    if (s.fromCurrent) {
      s.project = XPtr<XProject>(project);
      charts.SetCurSel(s.lastChart);
      fields.SetCurSel(s.lastField);
    } else if (!LoadSide(project, side, false)) {
      Say(kCurrentCannotCompare);
      Check(s.currentBox, false);
      return;
    } else {
      s.fromCurrent = true;
      s.project = XPtr<XProject>(project);
      SelectViewChart(side);
    }
    ShowPath(side, PathOf(m_document));
    Enable(s.chartBox, true);
    Enable(s.fieldBox, true);
    if (side == Compare) Enable(IDC_SELECT_FIELDS, true);
    Enable(s.browseId, false);
    return;
  }
  s.project.Release();
  GetDlgItem(s.pathId)->SetWindowText(CString());
  Enable(s.pathId, false);
  s.lastChart = charts.GetCurSel();
  s.lastField = fields.GetCurSel();
  charts.SetCurSel(-1);
  fields.SetCurSel(-1);
  Enable(s.chartBox, false);
  Enable(s.fieldBox, false);
  if (side == Compare) Enable(IDC_SELECT_FIELDS, false);
  Enable(s.browseId, true);
}

void CDeltaReportsDlg::OnAdvanced() {
  CRefProjectDlg dialog(m_document, m_settings, this);
  dialog.DoModal();
}

void CDeltaReportsDlg::OnSelectFields() {
  if (!m_sides[Compare].project) return;
  CDeltaReportsSelectFieldsDlg dialog(m_sides[Compare].project.get(), m_chosenFields, this);
  dialog.DoModal();
}

void CDeltaReportsDlg::OnOK() {
  XProject* compare = m_sides[Compare].project.get();
  XProject* to = m_sides[To].project.get();
  if (!compare) return Say(kSelectFirst);
  if (!to) return Say(kSelectSecond);
  const LONG compareKey = SelectedField(this, m_sides[Compare]), toKey = SelectedField(this, m_sides[To]);
  const EFieldType compareType = TypeOf(compare, compareKey), toType = TypeOf(to, toKey);
  if (!Definition(compare, compareKey) || !Definition(to, toKey)) return;
  if (!IsFieldsMappingAllowed(compareType, toType)) return Say(kNotComparable);
  if (m_settings.refProject) {
    if (!Definition(m_settings.refProject.get(), m_settings.refKeyField)) return;
    if (!IsFieldsMappingAllowed(compareType, TypeOf(m_settings.refProject.get(), m_settings.refKeyField)))
      return Say(kRefNotComparable);
  }

  const int excel = TSysData::GetSigletonSysData().GetExcelVersion();
  const TReportFilter filter = ReportFilterFor(excel);
  TSaveEncodingMgr encoding;
  encoding.fileTypes = filter.encodedEntries;
  CString title;
  if (!AfxLoadString(0xF001, title) || title.IsEmpty()) title = u"Save As";
  WCHAR file[1024] = {};
  const std::u16string initial = Loaded(kReportName).str();
  std::copy(initial.begin(), initial.end(), file);
  tagXOFN request{};
  request.hwndOwner = this;
  request.nKind = ZTFD_DELTA_REPORTS | ZTFD_SAVE_TYPES;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.filter.GetString();
  request.lpstrDefExt = filter.defaultExtension.GetString();
  request.lpstrFile = file;
  request.nMaxFile = DWORD(std::size(file));
  request.nHelpID = DWORD(-1);
  request.pSaveTypeMgr = &encoding;
  if (!CommonGetSaveFileName(&request)) return;
  m_settings.reportPath = CString(file);
  m_settings.kind = ReportKindFor(excel, int(request.nFileType));

  const auto set = [&](DWORD bit, bool on) { m_settings.flags = on ? (m_settings.flags | bit) : (m_settings.flags & ~bit); };
  set(TDeltaReportSettings::Unicode, request.nSaveType == TSaveEncodingMgr::Unicode);
  set(TDeltaReportSettings::IncludeHeaders, IsChecked(IDC_HEADERS));
  set(TDeltaReportSettings::IncludeFileInfo, IsChecked(IDC_FILE_INFO));
  set(TDeltaReportSettings::PreviousValues, IsChecked(IDC_PREVIOUS));
  set(TDeltaReportSettings::ViewReport, IsChecked(IDC_VIEW_REPORT));
  set(TDeltaReportSettings::UseCurrentCompare, m_document && IsChecked(IDC_COMPARE_CURRENT));
  set(TDeltaReportSettings::UseCurrentTo, m_document && IsChecked(IDC_TO_CURRENT));
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, kFlagsEntry, int(m_settings.flags));

  m_settings.compareProject = m_sides[Compare].project;
  m_settings.toProject = m_sides[To].project;
  m_settings.compareKeyField = compareKey;
  m_settings.toKeyField = toKey;
  m_settings.compareChartId = SelectedChart(this, m_sides[Compare]);
  m_settings.toChartId = SelectedChart(this, m_sides[To]);
  m_settings.fields = m_chosenFields;
  for (const ESide side : {Compare, To}) {
    const TCompareSide& s = m_sides[side];
    if (m_document && IsChecked(s.currentBox)) continue;
    g_DeltaRememberedChoices.sides[side] = {GetDlgItem(s.pathId)->GetWindowText(), SelectedField(this, s),
                                            SelectedChart(this, s)};
  }
  CHelpDlg::OnOK();
}

// --- The reference dialog ---

BEGIN_MESSAGE_MAP(CRefProjectDlg, CHelpDlg)
ON_BN_CLICKED(CRefProjectDlg::IDC_USE_REFERENCE, OnCompareToReference)
ON_BN_CLICKED(CRefProjectDlg::IDC_BROWSE, OnBrowse)
ON_BN_CLICKED(CRefProjectDlg::IDC_CURRENT, OnUseCurrentProject)
ON_MESSAGE(kLoadRememberedMessage, OnLoadRemembered)
END_MESSAGE_MAP()

CRefProjectDlg::CRefProjectDlg(CZentaraDoc* document, TDeltaReportSettings& settings, CWnd* parent)
    : CHelpDlg(kRefTemplate, parent), m_settings(settings), m_document(document), m_app(AppInterface()) {
  m_side = {{}, {}, -1, -1, false, IDC_PATH, IDC_BROWSE, IDC_CHART, IDC_FIELD, IDC_CURRENT};
}

CRefProjectDlg::~CRefProjectDlg() = default;

bool CRefProjectDlg::IsChecked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() != 0; }
void CRefProjectDlg::Check(int id, bool checked) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(checked ? 1 : 0); }
void CRefProjectDlg::Enable(int id, bool enabled) { GetDlgItem(id)->EnableWindow(enabled ? TRUE : FALSE); }

bool CRefProjectDlg::LoadReference(XProject* project, bool report) {
  return FillSide(this, m_side, project, report, nullptr);
}

void CRefProjectDlg::EnableReference(bool enabled) {
  for (const int id : {IDC_PATH, IDC_CHART, IDC_FIELD, IDC_BROWSE, IDC_CURRENT}) Enable(id, enabled);
}

BOOL CRefProjectDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_side.project = m_settings.refProject;
  if (!m_document) {
    Enable(IDC_CURRENT, false);
    m_settings.flags &= ~kRefUseCurrent;
  } else {
    Check(IDC_CURRENT, m_settings.flags & kRefUseCurrent);
    Enable(IDC_BROWSE, !(m_settings.flags & kRefUseCurrent));
  }
  Enable(IDC_CHART, false);
  Enable(IDC_FIELD, false);
  Enable(IDC_PATH, false);
  if (m_settings.flags & TDeltaReportSettings::CompareToReference) {
    if (m_side.project) {
      if (LoadReference(m_side.project.get(), true)) {
        Check(IDC_USE_REFERENCE, true);
        const bool current = m_document && (m_settings.flags & kRefUseCurrent);
        m_side.fromCurrent = current;
        GetDlgItem(IDC_PATH)->SetWindowText(current ? PathOf(m_document) : FilePath(m_side.project.get()));
        Enable(IDC_PATH, true);
        SelectChart(this, m_side, m_settings.refChartId);
        SelectField(this, m_side, m_settings.refKeyField);
      }
    } else if (m_document && (m_settings.flags & kRefUseCurrent)) {
      XProject* project = m_document->GetXProject();
      if (LoadReference(project, false)) {
        Check(IDC_USE_REFERENCE, true);
        m_side.project = XPtr<XProject>(project);
        m_side.fromCurrent = true;
        GetDlgItem(IDC_PATH)->SetWindowText(PathOf(m_document));
        Enable(IDC_PATH, true);
        SelectChart(this, m_side, ViewChartOf(project));
      } else {
        m_settings.flags &= ~DWORD(TDeltaReportSettings::CompareToReference);
        Check(IDC_CURRENT, false);
      }
    } else if (!g_DeltaRememberedChoices.sides[TDeltaRememberedChoices::Reference].path.IsEmpty()) {
      m_pending = true;
      Check(IDC_USE_REFERENCE, true);
    } else {
      m_settings.flags &= ~DWORD(TDeltaReportSettings::CompareToReference);
    }
  }
  if (!(m_settings.flags & TDeltaReportSettings::CompareToReference)) {
    EnableReference(false);
    Check(IDC_USE_REFERENCE, false);
  }
  PostMessage(kLoadRememberedMessage);
  return TRUE;
}

LRESULT CRefProjectDlg::OnLoadRemembered(WPARAM, LPARAM) {
  if (!m_pending) return 0;
  m_pending = false;
  CWaitCursor wait;
  EnableWindow(FALSE);
  const TDeltaRememberedChoice& remembered = g_DeltaRememberedChoices.sides[TDeltaRememberedChoices::Reference];
  const XPtr<XProject> project = OpenProjectAt(m_app, remembered.path, false);
  if (project && LoadReference(project.get(), false)) {
    m_side.project = project;
    GetDlgItem(IDC_PATH)->SetWindowText(remembered.path);
    Enable(IDC_PATH, true);
    SelectChart(this, m_side, remembered.chartId);
    SelectField(this, m_side, remembered.keyField);
  } else {
    m_settings.flags &= ~DWORD(TDeltaReportSettings::CompareToReference);
    EnableReference(false);
    Check(IDC_USE_REFERENCE, false);
  }
  EnableWindow(TRUE);
  DiscardInput(this);
  return 0;
}

void CRefProjectDlg::OnCompareToReference() {
  if (!IsChecked(IDC_USE_REFERENCE)) {
    EnableReference(false);
    return;
  }
  Enable(IDC_CURRENT, m_document != nullptr);
  Enable(IDC_PATH, true);
  Enable(IDC_CHART, bool(m_side.project));
  Enable(IDC_FIELD, bool(m_side.project));
  Enable(IDC_BROWSE, !IsChecked(IDC_CURRENT));
}

void CRefProjectDlg::OnBrowse() {
  const CString path = ChooseProjectFile(this, GetDlgItem(IDC_PATH)->GetWindowText(), m_app);
  if (path.IsEmpty()) return;
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  UpdateWindow();
  CWaitCursor wait;
  const XPtr<XProject> project = OpenProjectAt(m_app, path, true);
  if (!project || !LoadReference(project.get(), true)) return;
  m_side.project = project;
  GetDlgItem(IDC_PATH)->SetWindowText(path);
  Enable(IDC_PATH, true);
  Check(IDC_CURRENT, false);
  m_side.fromCurrent = false;
}

void CRefProjectDlg::OnUseCurrentProject() {
  if (!m_document) return;
  CComboBox charts(GetDlgItem(IDC_CHART)->GetSafeHwnd()), fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  if (IsChecked(IDC_CURRENT)) {
    XProject* project = m_document->GetXProject();
    if (m_side.fromCurrent) {
      m_side.project = XPtr<XProject>(project);
      charts.SetCurSel(m_side.lastChart);
      fields.SetCurSel(m_side.lastField);
    } else if (!LoadReference(project, false)) {
      Say(kCurrentCannotCompare);
      Check(IDC_CURRENT, false);
      return;
    } else {
      m_side.fromCurrent = true;
      m_side.project = XPtr<XProject>(project);
      SelectChart(this, m_side, ViewChartOf(project));
    }
    GetDlgItem(IDC_PATH)->SetWindowText(PathOf(m_document));
    for (const int id : {IDC_PATH, IDC_CHART, IDC_FIELD}) Enable(id, true);
    Enable(IDC_BROWSE, false);
    return;
  }
  m_side.project.Release();
  GetDlgItem(IDC_PATH)->SetWindowText(CString());
  Enable(IDC_PATH, false);
  m_side.lastChart = charts.GetCurSel();
  m_side.lastField = fields.GetCurSel();
  charts.SetCurSel(-1);
  fields.SetCurSel(-1);
  Enable(IDC_CHART, false);
  Enable(IDC_FIELD, false);
  Enable(IDC_BROWSE, true);
}

void CRefProjectDlg::OnOK() {
  if (IsChecked(IDC_USE_REFERENCE)) {
    if (!m_side.project) return Say(kSelectReference);
    const LONG key = SelectedField(this, m_side);
    if (!Definition(m_side.project.get(), key)) return;
    m_settings.flags |= TDeltaReportSettings::CompareToReference;
    const bool current = m_document && IsChecked(IDC_CURRENT);
    m_settings.flags = current ? (m_settings.flags | kRefUseCurrent) : (m_settings.flags & ~kRefUseCurrent);
    m_settings.refKeyField = key;
    m_settings.refChartId = SelectedChart(this, m_side);
    m_settings.refProject = m_side.project;
    if (!current)
      g_DeltaRememberedChoices.sides[TDeltaRememberedChoices::Reference] = {GetDlgItem(IDC_PATH)->GetWindowText(), key,
                                                                          m_settings.refChartId};
  } else {
    m_settings.flags &= ~DWORD(TDeltaReportSettings::CompareToReference);
    m_settings.refProject.Release();
    m_side.project.Release();
  }
  CHelpDlg::OnOK();
}

}  // namespace DeltaReports

// --- The command ---

namespace DeltaReports {

void RunCompareCharts(CZentaraDoc* document) {
  CDeltaReportsDlg dialog(document, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  // The group switches of the run are no edit of the user's: the document stays as modified as it was.
  const bool modified = document && document->IsModified();
  try {
    if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
    TDeltaReportSettings& settings = dialog.Settings();
    if (document) {
      settings.documentProject = document->GetXProject();
      settings.documentTitle = document->GetTitle();
    }
    bool written = false;
    {
      CDeltaReportRun run(settings);
      CWaitCursor wait;
      written = run.RunWithProgress();
    }
    if (written && (settings.flags & TDeltaReportSettings::ViewReport)) AfxOpenWithDesktop(settings.reportPath);
  } catch (...) {
    AfxMessageBox(Loaded(261).GetString(), MB_ICONERROR);
  }
  if (document && document->IsModified() != BOOL(modified)) document->SetModifiedFlag(modified ? TRUE : FALSE);
}

}  // namespace DeltaReports

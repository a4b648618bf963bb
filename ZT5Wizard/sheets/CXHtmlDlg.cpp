#include "sheets/CXHtmlDlg.h"

#include <algorithm>
#include <iterator>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "import/hierarchy/RecordValues.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

using pubkit::ForEach;
using pubkit::ObjectName;

namespace {

constexpr LONG kSizeBytes = 8;
constexpr int kDefaultPercent = 100;

using D = CXHtmlDlg;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DLGITEMTEMPLATE kHtmlDlgItems[] = {
    {EDlgItemKind::Text, -1, u"&Width:", 7, 9, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_WIDTH, u"", 40, 7, 30, 12, kEdit | ES_NUMBER},
    {EDlgItemKind::Text, -1, u"%", 73, 9, 10, 8, 0},
    {EDlgItemKind::Text, -1, u"&Height:", 95, 9, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_HEIGHT, u"", 128, 7, 30, 12, kEdit | ES_NUMBER},
    {EDlgItemKind::Text, -1, u"%", 161, 9, 10, 8, 0},
    {EDlgItemKind::Text, -1, u"P&lug-in download location", 7, 26, 150, 8, 0},
    {EDlgItemKind::Edit, D::IDC_PLUGIN, u"", 7, 36, 286, 12, kEdit},
    {EDlgItemKind::Button, -1, u"URL:", 7, 54, 286, 122, BS_GROUPBOX},
    {EDlgItemKind::Text, -1, u"&Field:", 13, 67, 30, 8, 0},
    {EDlgItemKind::ComboBox, D::IDC_FIELD, u"", 45, 65, 100, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Positions", 13, 82, 60, 8, 0},
    {EDlgItemKind::ListBox, D::IDC_POSITIONS, u"", 13, 92, 132, 60, LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Value:", 13, 158, 30, 8, 0},
    {EDlgItemKind::Edit, D::IDC_VALUE, u"", 45, 156, 100, 12, kEdit},
    {EDlgItemKind::Text, -1, u"Su&b-charts", 152, 67, 60, 8, 0},
    {EDlgItemKind::TreeView, D::IDC_SUBCHARTS, u"", 152, 77, 135, 75,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Sub-chart:", 152, 158, 40, 8, 0},
    {EDlgItemKind::Edit, D::IDC_SUBCHART, u"", 193, 156, 94, 12, kEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 137, 182, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 190, 182, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_SOURCE, u"Source", 243, 182, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kHtmlDlgTemplate = {CXHtmlDlg::IDD, u"HTML Container Preferences",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 202, u"MS Shell Dlg",
                                          8, kHtmlDlgItems, std::size(kHtmlDlgItems)};

// Calls visit(chart) for every chart of every scenario of the project.
template <class Visit>
void ForEachChart(XProject* project, Visit visit) {
  if (!project) return;
  XPtr<XIterator> scenarios;
  project->EnumScenarios(&scenarios);
  ForEach<XChScenario>(scenarios.get(), [&](XChScenario* scenario) {
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    ForEach<XChart>(charts.get(), visit);
  });
}

struct CValueCollection {
  XChFieldDef* field;
  std::vector<CString> values;
};

void CollectValue(XChPosition* box, void* context) {
  auto& collection = *static_cast<CValueCollection*>(context);
  XPtr<XChOffice> office;
  if (!box || !box->GetOffice(&office) || !office) return;
  CString text = OfficeFieldText(office.get(), collection.field);
  if (!text.IsEmpty()) collection.values.push_back(text);
}

bool IsOffered(XChFieldDef* field) {
  return field->GetType() != eftPicture && (LONG(field->GetSchema()) & LONG(efsCalculated)) == 0;
}

void WriteLong(BYTE* to, int32_t value) {
  for (int i = 0; i < 4; ++i) to[i] = BYTE(uint32_t(value) >> (8 * i));
}

int32_t ReadLong(const BYTE* from) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(from[i]) << (8 * i);
  return int32_t(value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CXHtmlDlg, CHelpDlg)
ON_CBN_SELCHANGE(CXHtmlDlg::IDC_FIELD, OnFieldChanged)
ON_LBN_DBLCLK(CXHtmlDlg::IDC_POSITIONS, OnPositionChosen)
ON_NOTIFY(TVN_SELCHANGED, CXHtmlDlg::IDC_SUBCHARTS, OnSubChartChosen)
ON_NOTIFY(TVN_ITEMEXPANDING, CXHtmlDlg::IDC_SUBCHARTS, OnSubChartExpanding)
ON_MESSAGE(CXHtmlDlg::WM_EXPAND_BRANCH, OnExpandBranch)
END_MESSAGE_MAP()

CXHtmlDlg::CXHtmlDlg(CWizardManager* manager, CPubDocStructure* job, CWnd* parent)
    : CHelpDlg(kHtmlDlgTemplate, parent), m_pids(manager), m_job(job) {}

// A line feed inside a part would shift the parts after it when they are read back.
CString CXHtmlDlg::JoinLink(const CString (&parts)[4]) {
  CString joined;
  for (int i = 0; i < 4; ++i) {
    CString part = parts[i];
    part.Replace(u"\n", u" ");
    if (i > 0) joined += u"\n";
    joined += part;
  }
  return joined;
}

void CXHtmlDlg::SplitLink(const CString& stored, CString (&parts)[4]) {
  int start = 0;
  for (CString& part : parts) {
    if (start > stored.GetLength()) {
      part.Empty();
      continue;
    }
    const int end = stored.Find(u'\n', start);
    part = end < 0 ? stored.Mid(start) : stored.Mid(start, end - start);
    start = end < 0 ? stored.GetLength() + 1 : end + 1;
  }
}

BOOL CXHtmlDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CString fieldName;
  LoadSettings(fieldName);
  if (CWnd* source = GetDlgItem(IDC_SOURCE)) {
    source->ShowWindow(SW_HIDE);
    source->EnableWindow(FALSE);
  }
  FillFields(fieldName);
  FillPositions();
  FillSubCharts();
  UpdateData(FALSE);
  m_bInitialised = true;
  return TRUE;
}

void CXHtmlDlg::LoadSettings(CString& fieldName) {
  BYTE sizes[kSizeBytes] = {};
  if (m_pids.GetParamBinary(pubparam::ViewerHtmlDimensions, 0, nullptr, -1) < kSizeBytes) {
    m_nWidth = m_nHeight = kDefaultPercent;
    WriteLong(sizes, m_nWidth);
    WriteLong(sizes + 4, m_nHeight);
    m_pids.PutParamBinary(pubparam::ViewerHtmlDimensions, kSizeBytes, sizes, -1);
  } else {
    m_pids.GetParamBinary(pubparam::ViewerHtmlDimensions, kSizeBytes, sizes, -1);
    m_nWidth = ReadLong(sizes);
    m_nHeight = ReadLong(sizes + 4);
  }
  m_strPlugin = m_pids.GetParamStringW(pubparam::ViewerHtmlPlugin, -1);
  CString parts[4];
  SplitLink(m_pids.GetParamStringW(pubparam::ViewerLinkParameter, -1), parts);
  fieldName = parts[0];
  m_strValue = parts[1];
  m_strChart = parts[2];
  m_strSubChart = parts[3];
}

void CXHtmlDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_WIDTH, m_nWidth);
  DDV_MinMaxInt(dx, m_nWidth, 0, 100);
  DDX_Text(dx, IDC_HEIGHT, m_nHeight);
  DDV_MinMaxInt(dx, m_nHeight, 0, 100);
  DDX_Text(dx, IDC_PLUGIN, m_strPlugin);
  DDX_Text(dx, IDC_VALUE, m_strValue);
  DDX_Text(dx, IDC_SUBCHART, m_strSubChart);
}

// The stored field, or the first one when it is gone.
void CXHtmlDlg::FillFields(const CString& fieldName) {
  CComboBox fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  fields.ResetContent();
  XProject* project = m_pids.GetXProject();
  XPtr<XIterator> definitions;
  if (project) project->EnumFieldDefs(&definitions);
  ForEach<XChFieldDef>(definitions.get(), [&](XChFieldDef* field) {
    if (!IsOffered(field)) return;
    fields.SetItemData(fields.AddString(ObjectName(field)), DWORD_PTR(field->GetId()));
  });
  const int stored = fieldName.IsEmpty() ? -1 : fields.FindStringExact(-1, fieldName);
  fields.SetCurSel(stored >= 0 ? stored : 0);
}

CListBox CXHtmlDlg::Positions() const { return CListBox(GetDlgItem(IDC_POSITIONS)->GetSafeHwnd()); }

CTreeCtrl CXHtmlDlg::SubCharts() const { return CTreeCtrl(GetDlgItem(IDC_SUBCHARTS)->GetSafeHwnd()); }

LONG CXHtmlDlg::ChosenFieldId() const {
  CComboBox fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  const int chosen = fields.GetCurSel();
  return chosen < 0 ? -1 : LONG(fields.GetItemData(chosen));
}

// The chosen field's distinct values over every box of the project.
void CXHtmlDlg::FillPositions() {
  CListBox positions = Positions();
  positions.ResetContent();
  XPtr<XChFieldDef> field;
  XProject* project = m_pids.GetXProject();
  if (!project || !project->GetFieldDef(ChosenFieldId(), &field) || !field) return;
  CValueCollection collection{field.get(), {}};
  ForEachChart(project, [&](XChart* chart) { chart->ForEachBox(CollectValue, &collection, 0, 0); });
  std::vector<CString>& values = collection.values;
  std::sort(values.begin(), values.end(), [](const CString& a, const CString& b) {
    const int order = a.CompareNoCase(b.GetString());
    return order != 0 ? order < 0 : a < b;
  });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  for (const CString& value : values) positions.AddString(value);
}

void CXHtmlDlg::FillSubCharts() {
  CTreeCtrl tree = SubCharts();
  tree.DeleteAllItems();
  m_places.clear();
  ForEachChart(m_pids.GetXProject(), [&](XChart* chart) {
    XPtr<XChSubChart> top;
    if (!chart->GetMainSubChart(&top) || !top) return;
    const CString chartName = ObjectName(chart);
    const CString name = ObjectName(top.get());
    AddSubChart(top.get(), chartName, chartName.IsEmpty() ? name : chartName + u": " + name, TVI_ROOT);
  });
  for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root)) ExpandAll(tree, root);
}

// A sub-chart left out of the publish is left out with everything below it.
void CXHtmlDlg::AddSubChart(XChSubChart* subChart, const CString& chart, const CString& text, HTREEITEM parent) {
  if (m_job && m_job->IsElemExcluded(pubkit::ObjectId(subChart))) return;
  m_places.push_back({chart, ObjectName(subChart)});
  CTreeCtrl tree = SubCharts();
  const HTREEITEM item = tree.InsertItem(text, parent);
  tree.SetItemData(item, DWORD_PTR(m_places.size() - 1));
  XPtr<XIterator> children;
  if (!subChart->EnumChildSubCharts(&children)) return;
  ForEach<XChSubChart>(children.get(),
                       [&](XChSubChart* child) { AddSubChart(child, chart, ObjectName(child), item); });
}

void CXHtmlDlg::ExpandAll(CTreeCtrl& tree, HTREEITEM item) {
  tree.Expand(item, TVE_EXPAND);
  for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) ExpandAll(tree, child);
}

void CXHtmlDlg::OnFieldChanged() { FillPositions(); }

void CXHtmlDlg::OnPositionChosen() {
  CListBox positions = Positions();
  const int chosen = positions.GetCurSel();
  if (chosen < 0) return;
  positions.GetText(chosen, m_strValue);
  GetDlgItem(IDC_VALUE)->SetWindowText(m_strValue);
}

void CXHtmlDlg::OnSubChartChosen(NMHDR* header, LRESULT* result) {
  *result = 0;
  const HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew;
  if (!m_bInitialised || !item) return;
  const size_t place = SubCharts().GetItemData(item);
  if (place >= m_places.size()) return;
  m_strChart = m_places[place].chart;
  m_strSubChart = m_places[place].subChart;
  GetDlgItem(IDC_SUBCHART)->SetWindowText(m_strSubChart);
  PostMessage(WM_EXPAND_BRANCH, WPARAM(item), 0);
}

// The tree shows every sub-chart at all times.
void CXHtmlDlg::OnSubChartExpanding(NMHDR* header, LRESULT* result) {
  *result = reinterpret_cast<NMTREEVIEW*>(header)->action == TVE_COLLAPSE ? 1 : 0;
}

LRESULT CXHtmlDlg::OnExpandBranch(WPARAM item, LPARAM) {
  if (!GetSafeHwnd()) return 0;
  CTreeCtrl tree = SubCharts();
  ExpandAll(tree, reinterpret_cast<HTREEITEM>(item));
  return 0;
}

void CXHtmlDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  BYTE sizes[kSizeBytes];
  WriteLong(sizes, m_nWidth);
  WriteLong(sizes + 4, m_nHeight);
  m_pids.PutParamBinary(pubparam::ViewerHtmlDimensions, kSizeBytes, sizes, -1);
  CString fieldName;
  CComboBox fields(GetDlgItem(IDC_FIELD)->GetSafeHwnd());
  if (fields.GetCurSel() >= 0) fields.GetLBText(fields.GetCurSel(), fieldName);
  const CString parts[4] = {fieldName, m_strValue, m_strChart, m_strSubChart};
  m_pids.PutParamStringW(pubparam::ViewerLinkParameter, JoinLink(parts), -1);
  m_pids.PutParamStringW(pubparam::ViewerHtmlPlugin, m_strPlugin, -1);
  EndDialog(IDOK);
}

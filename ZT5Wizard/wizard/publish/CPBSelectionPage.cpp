#include "wizard/publish/CPBSelectionPage.h"

#include <iterator>
#include <string>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "publish/settings/PublishSelection.h"
#include "wizard/publish/CChartContentDlg.h"
#include "wizard/publish/CPbDivChartPg.h"
#include "wizard/publish/CPbDivisionTab.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDS_INSTRUCTION = 4148, IDS_PAGES = 4344, IDS_PROFILES = 4345, IDS_DIRECTORIES = 4346, IDS_REPORTS = 4347, IDS_SEARCH = 4162;
// Cover, contents, sub-charts, index.
constexpr EItemType kPageOrder[4] = {kItemCover, kItemContents, kItemCharts, kItemIndex};

using S = CPBSelectionPage;
constexpr DLGITEMTEMPLATE kPBSelectionPageItems[] = {
    {EDlgItemKind::TreeView, S::IDC_TREE, u"", 4, 4, 250, 150,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, S::IDC_COUNT_GROUP, u"Html Count Setup", 260, 4, 126, 70, BS_GROUPBOX},
    {EDlgItemKind::Text, S::IDC_COUNT_FIELD_LABEL, u"Count field :", 266, 16, 60, 8, 0},
    {EDlgItemKind::ComboBox, S::IDC_COUNT_FIELD, u"", 266, 26, 114, 100, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, S::IDC_COUNT_FONT_LABEL, u"Count font :", 266, 46, 60, 8, 0},
    {EDlgItemKind::Button, S::IDC_COUNT_FONT, u"...", 266, 56, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, S::IDC_OPTIONS, u"&Options...", 260, 140, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPBSelectionPageTemplate = {S::IDD, u"Chart Contents", WS_CHILD | DS_CONTROL, 392, 160, u"MS Shell Dlg", 8,
                                   kPBSelectionPageItems, std::size(kPBSelectionPageItems)};

constexpr int kCountControls[] = {S::IDC_COUNT_GROUP, S::IDC_COUNT_FIELD_LABEL, S::IDC_COUNT_FIELD,
                                  S::IDC_COUNT_FONT_LABEL, S::IDC_COUNT_FONT};

// A link to a page the book leaves out cannot be chosen.
int LinkFlags(bool linked, bool pagePublished) {
  if (!pagePublished) return CChartContentDlg::kNotOffered;
  return linked ? 0 : CChartContentDlg::kNotIncluded;
}

CString SelectionText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPBSelectionPage, CPropertyPage)
ON_MESSAGE(CProjectTree::UM_CHECKCHANGED, OnCheckChanged)
ON_CBN_SELCHANGE(CPBSelectionPage::IDC_COUNT_FIELD, OnCountField)
ON_BN_CLICKED(CPBSelectionPage::IDC_OPTIONS, OnOptions)
ON_BN_CLICKED(CPBSelectionPage::IDC_COUNT_FONT, OnCountFont)
END_MESSAGE_MAP()

CPBSelectionPage::CPBSelectionPage(CPublishManager* manager, CPublishDivideChartWA* divide, CPbDivChartPg* division)
    : CPropertyPage(kPBSelectionPageTemplate), m_publish(manager), m_divide(divide), m_division(division), m_pids(manager) {}

CPBSelectionPage::~CPBSelectionPage() = default;

BOOL CPBSelectionPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_tree.SubclassDlgItem(IDC_TREE, this);
  m_tree.SetOnMoved([this](HTREEITEM item) { LogDrag(item); });
  const int target = m_publish->GetTarget();
  GetDlgItem(IDC_OPTIONS)->ShowWindow(target == kTargetPowerPoint ? SW_SHOW : SW_HIDE);
  for (const int id : kCountControls) GetDlgItem(id)->ShowWindow(target == kTargetHtml ? SW_SHOW : SW_HIDE);
  FillCountFields();
  return TRUE;
}

// A job without a count field counts by the project's primary field.
void CPBSelectionPage::FillCountFields() {
  XProject* project = m_publish->GetXProject();
  if (!project) return;
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  job.Load();
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  CComboBox combo(GetDlgItem(IDC_COUNT_FIELD)->GetSafeHwnd());
  LONG count = -1;
  const bool stored = job.GetCountField(count);
  if (!stored) {
    count = m_divide ? m_divide->getPrimaryFieldId() : CPubDocStructure::GetPrimaryFieldID(project);
    job.SetCountField(count);
  }
  pubkit::ForEach<XChFieldDef>(fields.get(), [&](XChFieldDef* field) {
    const int row = combo.AddString(pubkit::ObjectName(field));
    combo.SetItemData(row, DWORD_PTR(field->GetId()));
    if (field->GetId() == count) combo.SetCurSel(row);
  });
}

void CPBSelectionPage::OnCountField() {
  CComboBox combo(GetDlgItem(IDC_COUNT_FIELD)->GetSafeHwnd());
  const int row = combo.GetCurSel();
  if (row < 0 || !m_job) return;
  m_job->SetCountField(LONG(combo.GetItemData(row)));
}

void CPBSelectionPage::OnCountFont() {
  XProject* project = m_publish->GetXProject();
  if (!project) return;
  CPubDocStructure job(project);
  job.SetPidManager(&m_pids);
  EditJobFont(job, pubparam::CountFont, this, {});
}

void CPBSelectionPage::OnOptions() {
  if (!m_job) return;
  CChartContentDlg dialog(LinkFlags(m_job->GetLinkToContents(), !m_job->IsItemExcluded(kItemContents)),
                          LinkFlags(m_job->GetLinkToIndex(), !m_job->IsItemExcluded(kItemIndex)), this);
  if (dialog.DoModal() != IDOK) return;
  m_job->SetLinkToContent(dialog.GetContentsLink() == 0);
  m_job->SetLinkToIndex(dialog.GetIndexLink() == 0);
}

BOOL CPBSelectionPage::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  Rebuild();
  if (m_division) m_division->SetInstruction(SelectionText(IDS_INSTRUCTION));
  return TRUE;
}

void CPBSelectionPage::Rebuild() {
  XProject* project = m_publish->GetXProject();
  m_tree.Clear();
  m_charts = nullptr;
  if (!project) return;
  m_job = std::make_unique<CPubDocStructure>(project);
  m_job->SetPidManager(&m_pids);
  m_job->Load();
  m_contents = std::make_unique<CContentIterator>(project);
  m_contents->Load(&m_pids);
  const HTREEITEM pages = m_tree.InsertElement(SelectionText(IDS_PAGES), CProjectTree::kHeading, 0, nullptr, true);
  CString title;
  m_job->GetPageTitle(kItemCharts, title);
  m_charts = m_tree.InsertElement(title, CProjectTree::kHeading, kItemCharts, pages, !m_job->IsItemExcluded(kItemCharts));
  AddGroups();
  m_contents->BeginIteration(this, true, nullptr);
  m_tree.Expand(pages, TVE_EXPAND);
  m_tree.Expand(m_charts, TVE_EXPAND);
  UpdateParents(m_tree.GetChildItem(m_charts));
  m_tree.SelectItem(pages);
}

// Profiles go with a site, a viewer file or embedded objects; the rest not with a site.
void CPBSelectionPage::AddGroups() {
  const int target = m_publish->GetTarget();
  const bool embeds = m_pids.GetParamLong(pubparam::EmbeddedType, -1) == 1;
  if (embeds || target == kTargetViewer || target == kTargetHtml)
    AddGroup(IDS_PROFILES, CProjectTree::kProfile, m_divide->GetProfiles());
  if (!embeds && target != kTargetViewer) return;
  AddGroup(IDS_DIRECTORIES, CProjectTree::kDirectory, m_divide->GetDirectories());
  AddGroup(IDS_REPORTS, CProjectTree::kReport, m_divide->GetReports());
  if (const auto search = m_divide->GetSearchItem()) AddGroup(IDS_SEARCH, CProjectTree::kSearch, {*search});
}

void CPBSelectionPage::AddGroup(UINT caption, int kind, const std::vector<CPublishDivideChartWA::ListedElement>& elements) {
  if (elements.empty()) return;
  const HTREEITEM heading = m_tree.InsertElement(SelectionText(caption), CProjectTree::kHeading, 0, nullptr, false);
  for (const auto& element : elements) AddElement(element.name, kind, element.id, heading);
  UpdateParents(m_tree.GetChildItem(heading));
}

HTREEITEM CPBSelectionPage::AddElement(const CString& text, int kind, LONGLONG id, HTREEITEM parent) {
  const HTREEITEM item = m_tree.InsertElement(text, kind, id, parent, !m_job->IsElemExcluded(id));
  if (parent) m_tree.Expand(parent, TVE_EXPAND);
  return item;
}

void* CPBSelectionPage::OnScenario(XChScenario* scenario, int32_t& skip, void*) {
  skip = 0;
  return AddElement(u"Scenario", CProjectTree::kScenario, pubkit::ObjectId(scenario), m_charts);
}

void* CPBSelectionPage::OnChart(void* scenarioContext, XChart* chart, int32_t& skip, void*) {
  skip = 0;
  const auto parent = scenarioContext ? static_cast<HTREEITEM>(scenarioContext) : m_charts;
  // The chart by the name its tab shows; one without a name by its number.
  auto* named = dynamic_cast<XObject*>(chart);
  CString name = named && named->HasName() ? named->GetName() : CString();
  if (name.IsEmpty()) name = u"Chart " + FromUtf8(std::to_string(chart->GetId()));
  return AddElement(name, CProjectTree::kChart, pubkit::ObjectId(chart), parent);
}

void* CPBSelectionPage::OnSubchart(void* parentContext, XChSubChart* subChart, void*) {
  const LONGLONG id = pubkit::ObjectId(subChart);
  const auto parent = parentContext ? static_cast<HTREEITEM>(parentContext) : m_charts;
  const WCHAR* name = m_job->GetSubchartName(id);
  return AddElement(name ? CString(name) : CString(), CProjectTree::kSubChart, id, parent);
}

// The job's content log takes the drag: the element, the one before it now (-1 for the first),
// and its chart and scenario (-1 for the project's first).
void CPBSelectionPage::LogDrag(HTREEITEM item) {
  const CProjItem* moved = m_tree.ItemOf(item);
  if (!moved || !m_contents) return;
  const HTREEITEM previous = m_tree.GetPrevSiblingItem(item);
  const CProjItem* before = previous ? m_tree.ItemOf(previous) : nullptr;
  LONGLONG chart = -1, scenario = -1;
  for (HTREEITEM up = m_tree.GetParentItem(item); up; up = m_tree.GetParentItem(up)) {
    const CProjItem* element = m_tree.ItemOf(up);
    if (element && element->kind == CProjectTree::kChart && chart == -1) chart = element->id;
    if (element && element->kind == CProjectTree::kScenario) scenario = element->id;
  }
  const LONGLONG target = before ? before->id : -1;
  if (moved->kind == CProjectTree::kChart) m_contents->LogChartDrag(moved->id, target, scenario);
  else if (moved->kind == CProjectTree::kSubChart) m_contents->LogSubchartDrag(moved->id, target, chart, scenario);
}

// A changed element leaves out, and unchecks, every profile made of it.
void CPBSelectionPage::Include(HTREEITEM item, bool included) {
  m_tree.SetChecked(item, included);
  const CProjItem* element = m_tree.ItemOf(item);
  if (!element) return;
  if (item == m_charts) {
    m_job->ExcludeItem(kItemCharts, !included);
    return;
  }
  if (element->kind == CProjectTree::kHeading || m_job->IsElemExcluded(element->id) != included) return;
  m_job->ExcludeProjElem(element->id, !included);
  for (const LONGLONG profile : m_divide->IncludeElement(element->id, included)) {
    if (const HTREEITEM shown = m_tree.Find(CProjectTree::kProfile, profile)) {
      Include(shown, false);
      UpdateParents(shown);
    } else {
      m_job->ExcludeProjElem(profile, true);
    }
  }
}

void CPBSelectionPage::SetSubtree(HTREEITEM item, bool checked) {
  Include(item, checked);
  for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child)) SetSubtree(child, checked);
}

// A parent is checked while any of its children is.
void CPBSelectionPage::UpdateParents(HTREEITEM item) {
  for (HTREEITEM parent = item ? m_tree.GetParentItem(item) : nullptr; parent && parent != m_tree.GetParentItem(m_charts);
       parent = m_tree.GetParentItem(parent)) {
    bool any = false;
    for (HTREEITEM child = m_tree.GetChildItem(parent); child && !any; child = m_tree.GetNextSiblingItem(child))
      any = m_tree.GetCheck(child);
    Include(parent, any);
  }
}

void CPBSelectionPage::KeepOneChart(HTREEITEM item) {
  HTREEITEM chart = item;
  while (chart && m_tree.ItemOf(chart) && m_tree.ItemOf(chart)->kind == CProjectTree::kSubChart) chart = m_tree.GetParentItem(chart);
  if (chart && m_tree.ItemOf(chart)->kind == CProjectTree::kScenario) chart = m_tree.GetChildItem(chart);
  const HTREEITEM scenario = chart ? m_tree.GetParentItem(chart) : nullptr;
  for (HTREEITEM top = m_tree.GetChildItem(m_charts); top; top = m_tree.GetNextSiblingItem(top)) {
    if (top == chart) continue;
    if (top != scenario) {
      SetSubtree(top, false);
      continue;
    }
    for (HTREEITEM other = m_tree.GetChildItem(top); other; other = m_tree.GetNextSiblingItem(other)) {
      if (other != chart) SetSubtree(other, false);
    }
  }
  if (chart && !m_tree.GetCheck(chart)) SetSubtree(chart, true);
}

// A site publishes one profile, directory and report at most; every job one search panel.
bool CPBSelectionPage::IsExclusive(int kind) const {
  if (kind == CProjectTree::kSearch) return true;
  const bool listed = kind == CProjectTree::kProfile || kind == CProjectTree::kDirectory || kind == CProjectTree::kReport;
  return listed && m_publish->GetTarget() == kTargetHtml;
}

void CPBSelectionPage::KeepOneOfGroup(HTREEITEM item) {
  const HTREEITEM group = m_tree.GetParentItem(item);
  for (HTREEITEM other = m_tree.GetChildItem(group); other; other = m_tree.GetNextSiblingItem(other)) {
    if (other != item) Include(other, false);
  }
  UpdateParents(item);
}

LRESULT CPBSelectionPage::OnCheckChanged(WPARAM, LPARAM handle) {
  const auto item = reinterpret_cast<HTREEITEM>(handle);
  if (!m_tree.Contains(item) || !m_job) return 0;
  const bool checked = m_tree.GetCheck(item);
  SetSubtree(item, checked);
  UpdateParents(item);
  const CProjItem* element = m_tree.ItemOf(item);
  const int kind = element ? element->kind : CProjectTree::kHeading;
  if (checked && m_publish->GetTarget() == kTargetHtml && kind >= CProjectTree::kScenario && kind <= CProjectTree::kSubChart) {
    KeepOneChart(item);
    UpdateParents(item);
  }
  if (IsExclusive(kind)) KeepOneOfGroup(item);
  if (m_onChange) m_onChange();
  return 0;
}

bool CPBSelectionPage::AnySubchartIncluded() { return m_job && IsAnySubchartIncluded(*m_job); }

BOOL CPBSelectionPage::OnKillActive() {
  if (m_job) {
    m_job->SetPageOrder(kPageOrder);
    m_job->Save();
  }
  if (m_contents) m_contents->Save(&m_pids);
  return CPropertyPage::OnKillActive();
}

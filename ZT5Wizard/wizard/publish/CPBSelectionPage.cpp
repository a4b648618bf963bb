#include "wizard/publish/CPBSelectionPage.h"

#include <iterator>
#include <string>

#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "publish/settings/PublishSelection.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr UINT IDS_PAGES = 4344;
// Cover, contents, sub-charts, index.
constexpr EItemType kPageOrder[4] = {kItemCover, kItemContents, kItemCharts, kItemIndex};

constexpr DLGITEMTEMPLATE kPBSelectionPageItems[] = {
    {EDlgItemKind::TreeView, CPBSelectionPage::IDC_TREE, u"", 4, 4, 250, 150,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | WS_BORDER | WS_TABSTOP},
};
constexpr DLGTEMPLATE kPBSelectionPageTemplate = {CPBSelectionPage::IDD, u"Chart Contents", WS_CHILD | DS_CONTROL, 260, 160,
                                   u"MS Shell Dlg", 8, kPBSelectionPageItems, std::size(kPBSelectionPageItems)};

CString SelectionText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPBSelectionPage, CPropertyPage)
ON_MESSAGE(CProjectTree::UM_CHECKCHANGED, OnCheckChanged)
END_MESSAGE_MAP()

CPBSelectionPage::CPBSelectionPage(CPublishManager* manager)
    : CPropertyPage(kPBSelectionPageTemplate), m_publish(manager), m_pids(manager) {}

CPBSelectionPage::~CPBSelectionPage() = default;

BOOL CPBSelectionPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_tree.SubclassDlgItem(IDC_TREE, this);
  return TRUE;
}

BOOL CPBSelectionPage::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  Rebuild();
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
  m_contents->BeginIteration(this, true, nullptr);
  m_tree.Expand(pages, TVE_EXPAND);
  m_tree.Expand(m_charts, TVE_EXPAND);
  UpdateParents(m_tree.GetChildItem(m_charts));
  m_tree.SelectItem(pages);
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
  CString name = u"Chart ";
  name += FromUtf8(std::to_string(chart->GetId()));
  return AddElement(name, CProjectTree::kChart, pubkit::ObjectId(chart), parent);
}

void* CPBSelectionPage::OnSubchart(void* parentContext, XChSubChart* subChart, void*) {
  const LONGLONG id = pubkit::ObjectId(subChart);
  const auto parent = parentContext ? static_cast<HTREEITEM>(parentContext) : m_charts;
  const WCHAR* name = m_job->GetSubchartName(id);
  return AddElement(name ? CString(name) : CString(), CProjectTree::kSubChart, id, parent);
}

void CPBSelectionPage::Include(HTREEITEM item, bool included) {
  m_tree.SetChecked(item, included);
  const CProjItem* element = m_tree.ItemOf(item);
  if (!element) return;
  if (item == m_charts) {
    m_job->ExcludeItem(kItemCharts, !included);
  } else if (element->kind != CProjectTree::kHeading) {
    m_job->ExcludeProjElem(element->id, !included);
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

LRESULT CPBSelectionPage::OnCheckChanged(WPARAM, LPARAM handle) {
  const auto item = reinterpret_cast<HTREEITEM>(handle);
  if (!m_tree.Contains(item) || !m_job) return 0;
  const bool checked = m_tree.GetCheck(item);
  SetSubtree(item, checked);
  UpdateParents(item);
  const CProjItem* element = m_tree.ItemOf(item);
  if (checked && m_publish->GetTarget() == kTargetHtml && element && element->kind != CProjectTree::kHeading) {
    KeepOneChart(item);
    UpdateParents(item);
  }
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

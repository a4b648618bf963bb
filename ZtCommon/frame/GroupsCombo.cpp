#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZtCommon/GroupSelection.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

namespace {

// The word of a chart whose group changed.
constexpr DWORD kChartGroupChanged = 0x8000;

// The chart's group; 0 without a sub-chart or group.
LONG GroupOfSubChart(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  if (!chart) return 0;
  XPtr<XChExpGroup> group;
  chart->GetFilterGroup(&group);
  return group ? group->GetId() : 0;
}

bool IsListed(XChExpGroup* group) {
  CExpGroupStyle style;
  return group->GetExpGroupStyle(style) && (style.members & CExpGroupStyle::M_ACTIVE) && style.active;
}

}  // namespace

CString GroupListName(XChExpGroup* group) {
  auto* named = dynamic_cast<XObject*>(group);
  return named ? named->GetName() : CString(u"--invalid name--");
}

BEGIN_MESSAGE_MAP(CGroupsCombo, CTextComboBtn)
ON_MESSAGE(kDeferredCallMessage, OnCallDeferred)
END_MESSAGE_MAP()

CGroupsCombo::CGroupsCombo() {
  SetComboStyle(GetPrefferedStyle(), GetMinWidth(), GetPrefferedHeight());
  RegisterIn(AfxGetChartApp());
}

void CGroupsCombo::OnBoxCreated() {
  CTextComboBtn::OnBoxCreated();
  CZTView* view = GetRegisteredApp() ? GetRegisteredApp()->getActiveView() : nullptr;
  m_pSubChart = view ? view->GetXSubChart() : nullptr;
  m_pProject = view ? view->GetXProject() : nullptr;
  Reload(false);
  UpdateSelect(m_pSubChart);
}

void CGroupsCombo::Reload(bool keepSelection) {
  if (!m_pProject || !GetSafeHwnd()) return;
  const LONG kept = keepSelection ? GetSelId() : 0;
  ResetContent();
  XPtr<XIterator> groups;
  m_pProject->EnumRefGroups(&groups);
  for (XPtr<vlx::XObj> item; groups && groups->GetNext(&item);) {
    XPtr<XChExpGroup> group(item.get());
    if (group && IsListed(group.get()))
      SetItemData(AddString(GroupListName(group.get()).GetString()), DWORD_PTR(DWORD(group->GetId())));
  }
  int selected = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (LONG(GetItemData(i)) == kept) {
      selected = i;
      break;
    }
  SetCurSel(GetCount() > 0 ? selected : -1);
}

void CGroupsCombo::UpdateSelect(XChSubChart* subChart) {
  m_pSubChart = subChart;
  if (!GetSafeHwnd()) return;
  const LONG wanted = GroupOfSubChart(subChart);
  int found = -1;
  for (int i = GetCount() - 1; i >= 0 && found < 0; --i)
    if (LONG(GetItemData(i)) == wanted) found = i;
  SetCurSel(found);
}

void CGroupsCombo::ReloadAndUpdate(bool update) {
  Reload(!update);
  if (update) UpdateSelect(m_pSubChart);
}

void CGroupsCombo::DeferredOnceWrapperReloadAndUpdate(DWORD update) {
  if (m_bReloadPending) ReloadAndUpdate(update != 0);
  m_bReloadPending = 0;
}

LONG CGroupsCombo::GetSelId() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  return selected < 0 ? -1 : LONG(GetItemData(selected));
}

void CGroupsCombo::OnItemsChanged(XUpdator* updator) {
  if (!updator || !m_pProject || updator->GetProject() != m_pProject) return;
  const bool chartsChanged = (updator->GetChangeFlags(vlx::kChartClass) & kChartGroupChanged) != 0;
  if (!updator->GetChangeFlags(vlx::kRefGroupClass) && !updator->GetChangeFlags(vlx::kCriteriaClass)) {
    if (chartsChanged) UpdateSelect(m_pSubChart);
    return;
  }
  if (!GetSafeHwnd()) return;
  m_bReloadPending = 1;
  CDeferredCall* record = AllocateDeferredCall(m_deferred);
  record->call = &CDeferredCall::Thunk<&CGroupsCombo::DeferredOnceWrapperReloadAndUpdate>;
  record->argument = chartsChanged ? 1 : 0;
  record->pending = &m_bReloadPending;
  PostMessage(kDeferredCallMessage, 0, reinterpret_cast<LPARAM>(record));
}

LRESULT CGroupsCombo::OnCallDeferred(WPARAM, LPARAM block) {
  DeliverDeferredCall(*this, m_deferred, reinterpret_cast<CDeferredCall*>(block));
  return 0;
}

void CGroupsCombo::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  XProject* project = change ? change->getXProject() : nullptr;
  if (project != m_pProject) {
    m_pProject = project;
    if (!project) {
      m_pSubChart = nullptr;
      if (GetSafeHwnd()) ResetContent();
      return;
    }
    Reload(false);
  }
  UpdateSelect(change ? change->getXSubchart() : nullptr);
}

void CGroupsCombo::OnDocumentClosed(XProject* project) {
  if (project && project == m_pProject) OnSelectionChanged(nullptr, nullptr);
}

void CGroupsCombo::OnBoxNotify(UINT code) {
  CTextComboBtn::OnBoxNotify(code);
  if (code == CBN_SELENDOK) OnSelendOk();
}

void CGroupsCombo::OnSelendOk() {
  CZTView* view = GetRegisteredApp() ? GetRegisteredApp()->getActiveView() : nullptr;
  if (!view || !view->GetSafeHwnd() || view->GetXSubChart() != m_pSubChart) {
    UpdateSelect(m_pSubChart);
    return;
  }
  view->PostMessage(kApplyGroupMessage, WPARAM(GetSelId()), 0);
  view->SetFocus();
}

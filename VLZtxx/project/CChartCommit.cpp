#include "project/CChartCommit.h"

#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "charts/chart/CChart.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CColumnRows.h"
#include "project/CProject.h"
#include "project/CUpdateInfo.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"

namespace vlx {

namespace {

constexpr DWORD kCreated = 1, kDeleted = 2;
constexpr DWORD kReloaded = 0x8000;
constexpr DWORD kTransient = 0x1F0000;
constexpr DWORD kRegroup = 0x4000000, kRelayout = 0x200000, kRefreshBoxes = 0x2000000;
constexpr DWORD kListsChanged = 0xC00, kItemsMoved = 0x200;
constexpr DWORD kItemMasks = 0x1C00000;

// Box masks and what each adds to the sub-chart that shows the box.
constexpr std::pair<DWORD, DWORD> kBoxToOwner[] = {
    {0x8000, 0x4000}, {0x80000, 0x4000}, {0x10, 0x4000}, {0x10000, 0x200}, {0x20000, 0x800},
    {0x40000, 0x400}, {0x4000, 0x1000},  {0x2000, 0x2000}, {0x1000, 4},    {0x800, 4},
};

XDataUnknown* AsData(CChart& chart) { return static_cast<XDataUnknown*>(&chart); }

}  // namespace

CChartCommit::CChartCommit(CProject& project, Room& room)
    : m_project(project),
      m_room(room),
      m_info(project.GetUpdateCycle().Info()),
      m_projectMask(m_info.GetChangeFlags(kProjectClass)),
      m_fieldMask(m_info.GetChangeFlags(kFieldDefClass)) {}

// One list of the charts for both walks: the commit's steps make and delete no chart.
void CChartCommit::Run() {
  // The list's room stays from one commit to the next; a commit inside this one lists anew.
  std::vector<XPtr<CChart>> charts = std::move(m_room);
  m_project.ListCharts(charts);
  DWORD total = deletedCharts();
  for (const XPtr<CChart>& chart : charts) total |= chartMask(*chart);
  m_info.SetClassFlags(kChartClass, total);
  boxes();
  for (const XPtr<CChart>& chart : charts) quietItems(*chart);
  charts.clear();
  m_room = std::move(charts);
}

template <class F>
void CChartCommit::deferredBoxWork(CUpdateInfo& info, DWORD bit, F&& work) {
  if (!(info.GetChangeFlags(kPositionClass) & bit)) return;
  for (auto [box, mask] : info.GetClassObjects(kPositionClass)) {
    if (!(mask & bit)) continue;
    info.SetObjectFlags(box, mask & ~bit);
    if (auto* position = XCast<CPosition>(box); position && !(mask & kDeleted)) work(*position);
  }
  info.SetClassFlags(kPositionClass, info.GetChangeFlags(kPositionClass) & ~bit);
}

void CChartCommit::ResortBoxes(CUpdateInfo& info) {
  deferredBoxWork(info, 0x400000, [](CPosition& box) { box.SortDepartmentGroups(); });
}

void CChartCommit::RenumberGrids(CUpdateInfo& info) {
  deferredBoxWork(info, 0x200000, [](CPosition& box) { CColumnRows::Number(box); });
}

// A chart deleted in the update is reported as deleted only; one also created in it leaves no trace.
DWORD CChartCommit::deletedCharts() {
  DWORD total = 0;
  for (auto [chart, mask] : m_info.GetClassObjects(kChartClass)) {
    if (!(mask & kDeleted)) continue;
    mask = mask & kCreated ? 0 : kDeleted;
    m_info.SetObjectFlags(chart, mask);
    total |= mask;
  }
  return total;
}

bool CChartCommit::projectStyleFlag(LONG member) {
  CProjectStyle style(member);
  if (!m_project.GetProjectStyle(style)) return false;
  return member == CProjectStyle::M_AUTO_RECALC_OFF ? style.autoRecalcOff != 0 : style.projectFlag14 != 0;
}

// The filter group is the chart's linked object: its changes decide the filter refresh.
DWORD CChartCommit::linkedRefresh(CChart& chart, DWORD& mask, bool& moved) {
  XDataUnknown* linked = chart.GetLinkedObject();
  const DWORD linkedMask = linked ? m_info.FlagsOf(linked) : 0;
  bool refreshed = false;
  if (!(mask & 0x40000)) {
    if (linked) {
      if ((linkedMask & 0x8000) || (linkedMask & 0x20000) || (mask & 0x30000)) refreshed = chart.RefreshLinked();
      else if (linkedMask & 0x4000) refreshed = chart.RefreshLinkedPart(linkedMask & 0x2000);
      if (linkedMask & 8) mask |= 0xC00000;
    }
  } else {
    m_info.AddObjectFlags(AsData(chart), 0x8000);
    mask |= 0xC08000;
    refreshed = chart.RefreshLinked();
  }
  if (mask & 8) mask |= 0xC00000;
  if (refreshed) mask = afterRefresh(chart, mask, moved);
  return linkedMask;
}

DWORD CChartCommit::afterRefresh(CChart& chart, DWORD mask, bool& moved) {
  const DWORD now = m_info.FlagsOf(AsData(chart));
  if (now & 0x80000) {
    mask |= 0x200800;
    moved = true;
  } else if (now & 0x100000) {
    XPtr<XChSubChart> main;
    const bool empty = !chart.GetMainSubChart2(&main) || !main || main->IsEmpty();
    mask |= (empty ? 0x2000 : 0x100) | 0x200000;
    moved = true;
  } else if (now & 0x100) {
    mask |= 0x100;
  }
  return mask | (now & 0x20);
}

DWORD CChartCommit::chartWork(CChart& chart, DWORD mask, bool moved) {
  DWORD view = mask & ~kTransient;
  if ((mask & kRegroup) && projectStyleFlag(CProjectStyle::M_PROJECT_FLAG14)) {
    m_project.GetUpdateCycle().RunAsReplay([&] { chart.RebuildForCommit(); });
    view = (mask & ~(kRegroup | kTransient)) | kRelayout;
  }
  if ((view & kRelayout) && !projectStyleFlag(CProjectStyle::M_AUTO_RECALC_OFF)) {
    m_project.GetUpdateCycle().RunAsReplay([&] { chart.RelayoutForCommit(); });
    view &= ~kRelayout;
  }
  if (view & kRefreshBoxes) {
    chart.ForEachBox([](XChPosition* box, void*) {
      if (auto* position = XCast<CPosition>(box)) position->SetValueById(CPosition::kRedrawValue, nullptr, 0);
    }, nullptr, 0, 1);
    view &= ~kRefreshBoxes;
  }
  if (moved) view |= kItemsMoved;
  if (view & kListsChanged) chart.RefreshForCommit();
  return view;
}

void CChartCommit::markItems(CChart& chart, DWORD linked, DWORD mask) {
  DWORD itemMask = linked & 0x10000 ? 0x100 : 0;
  if (mask & 0x400000) itemMask |= 0x200;
  if (mask & 0x800000) itemMask |= 0x80;
  if (mask & 0x1000000) itemMask |= 0x800;
  if (!itemMask) return;
  for (CDataUnknown* item : chart.Items()) m_info.AddObjectFlags(item, itemMask);
}

DWORD CChartCommit::chartMask(CChart& chart) {
  const DWORD own = m_info.FlagsOf(AsData(chart));
  DWORD mask = own & ~kDeleted;
  bool moved = false;
  if (!(m_projectMask & kReloaded) && !(own & kCreated)) {
    if (m_projectMask & 0x10000) mask |= 0x2000;
    else if (m_projectMask & 0x20000) mask |= 0x201000, moved = true;
    else if (m_projectMask & 0x40000) mask |= 0x2000;
  } else {
    mask |= 0x624E808;
  }
  if (m_projectMask & 0x200000) mask |= kRegroup;
  if (m_projectMask & 0x80000) mask |= kRelayout;
  if (m_projectMask & 0x100000) mask |= 0xC00000;
  if (m_fieldMask & (0x4000 | 0x10000 | 8)) mask |= 0x2000;
  XDataUnknown* linked = chart.GetLinkedObject();
  if (linked && (m_info.FlagsOf(linked) & 0x20000)) mask |= 0x2200000;
  if (rulesChanged(chart)) mask |= kRefreshBoxes | 0x2000;
  const DWORD linkedMask = linkedRefresh(chart, mask, moved);
  const DWORD view = chartWork(chart, mask, moved);
  markItems(chart, linkedMask, view);
  const DWORD reported = view & ~kItemMasks;
  m_info.SetObjectFlags(AsData(chart), reported);
  return reported;
}

// The rules judge boxes by the conditions of their criteria (whose groups share the rules' ids)
// and give them the looks of their designs, which a rule announces as its own change.
bool CChartCommit::rulesChanged(CChart& chart) {
  XPtr<XChClamping> rules;
  chart.GetClamping(&rules);
  if (!rules || rules->IsEmpty()) return false;
  const auto ruleOf = [&](XDataUnknown* object) {
    XPtr<XChClampingItem> rule;
    auto* data = XCast<CDataUnknown>(object);
    return data && rules->GetItem(data->GetKey(), &rule) ? XPtr<XDataUnknown>(rule.get()) : XPtr<XDataUnknown>();
  };
  for (auto [group, mask] : m_info.GetClassObjects(kRefGroupClass))
    if (ruleOf(group)) return true;
  for (auto [rule, mask] : m_info.GetClassObjects(kClampingItemClass))
    if (ruleOf(rule).get() == rule) return true;
  return false;
}

// Box masks reach the sub-chart that shows the box, except for boxes of the unassigned one.
void CChartCommit::boxes() {
  for (auto [box, mask] : m_info.GetClassObjects(kPositionClass)) {
    if (mask & 0x100000) {
      m_info.SetClassFlags(kPositionClass, m_info.GetChangeFlags(kPositionClass) | 0x8000);
      mask = (mask & ~kDeleted) | 0x8000;
    }
    auto* position = XCast<CPosition>(box);
    CDataUnknown* owner = position ? position->GetOwner() : nullptr;
    const bool unassigned = owner && owner->GetClassId() == kSubChartClass && owner->GetKey() == -1;
    if (position && !(mask & kDeleted) && !unassigned)
      if (XPtr<XDataUnknown> shown(position->GetOwnerBox()); shown) {
        DWORD added = 0;
        for (const auto& [bit, ownerBits] : kBoxToOwner)
          if (mask & bit) added |= ownerBits;
        if (added) m_info.AddObjectFlags(shown.get(), added);
      }
    m_info.SetObjectFlags(box, mask & ~kTransient);
  }
}

// Items of an unchanged chart that nothing touched are marked for a quiet refresh.
void CChartCommit::quietItems(CChart& chart) {
  if (m_info.FlagsOf(AsData(chart))) return;
  for (CDataUnknown* item : chart.Items())
    if (!m_info.FlagsOf(item)) m_info.SetObjectFlags(item, 0x8000);
}

}  // namespace vlx

#include "copy/CCopySelection.h"

#include <list>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "charts/copies/CopyHelpers.h"
#include "charts/designs/CSetDesignSelector.h"
#include "copy/CCopyChart.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/tree/CHierarchy.h"
#include "project/CProject.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {

constexpr DWORD kSubstituteFlag = 0x4;
constexpr DWORD kGroupedFlag = 0x8;  // the children are kept in containers
constexpr DWORD kKeepsContainerFlag = 0x4000;
constexpr DWORD kCoBoxFlag = 0x400000;
constexpr LONG kKeepArrangement = 0x100;
constexpr LONG kBoundSubChartValue = 0x8A;
constexpr LONG kBoundBoxValue = 0x9A;
constexpr LONG kBindingValue = 0x22;
constexpr LONG kRectValue = 0x39;

bool IsTakenKind(LONG kind) { return kind >= 2 && kind <= 4; }
bool IsStructural(LONG kind) { return kind == 5 || kind == 6; }

bool IsPlainList(LONG classId) {
  switch (classId) {
    case kRefGroupClass:
    case kConstantClass:
    case kProfileClass:
    case kReportClass:
    case kIndexClass:
    case kCriteriaClass: return true;
    default: return false;
  }
}

template <class F>
void ForEach(XIterator* items, F&& visit) {
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;) visit(item.get());
}

CPosition* AsBox(CDataUnknown* object) { return dynamic_cast<CPosition*>(object); }
bool IsContainer(CPosition* box) { return box->GetKind() == CPosition::kGroupNode; }
bool IsGrouped(CPosition* box) { return box->GetFlags(0) & kGroupedFlag; }

CDataUnknown* LinkedBox(CDataUnknown* box) {
  XPtr<XChPosition> original;
  auto* position = dynamic_cast<XChPosition*>(box);
  return position && position->GetOriginal(&original) ? DataObject(original.get()) : nullptr;
}

}  // namespace

CCopySelection::CCopySelection(XProject* source, XSelection* selection, XObj* extra)
    : CCopyStorage(source, true, nullptr), m_selection(selection) {
  if (TargetProject()) TargetProject()->BeginBulkUpdate();
  if (selection) m_subChart = selection->getSubChart();
  XIterator* const subCharts = extra ? extra->QueryIterator() : nullptr;
  ForEach(subCharts, [this](XObj* item) {
    if (auto* subChart = dynamic_cast<XChSubChart*>(item)) enterSubChart(subChart);
  });
}

CCopySelection::~CCopySelection() {
  if (TargetProject()) TargetProject()->EndBulkUpdate();
}

void CCopySelection::enterSubChart(XChSubChart* subChart) {
  CDataUnknown* const data = DataObject(subChart);
  if (!data || subChart == m_subChart.get() || !m_wholeSubCharts.insert(data).second) return;
  m_held.emplace_back(data);
  XPtr<XIterator> below;
  subChart->EnumChildSubChartsAlt(&below);
  ForEach(below, [this](XObj* item) {
    if (auto* child = dynamic_cast<XChSubChart*>(item)) enterSubChart(child);
  });
}

bool CCopySelection::ignore(XObj* object) {
  if (m_selection && m_selection->notifyIgnore(object)) return true;
  Fail();
  return false;
}

void CCopySelection::AddObject(XObj* object) {
  CDataUnknown* const data = DataObject(object);
  if (!data || GetResult() != 0) return;
  const LONG classId = data->GetClassId();
  if (IsPlainList(classId) || classId >= 0) return Mark(data);
  switch (classId) {
    case kAuxLineClass: m_auxLines.emplace_back(data); return;
    case kPositionClass: return addBox(data);
    case kDrawingClass: return addDrawing(data);
    case kLegendItemClass:
      if (CDataUnknown* drawing = FindOwnerOfClass(data->GetOwner(), kDrawingClass)) AddObject(drawing);
      return;
    default: ignore(data); return;
  }
}

void CCopySelection::addBox(CDataUnknown* box) {
  auto* position = dynamic_cast<XChPosition*>(box);
  XPtr<XChSubChart> subChart;
  if (position) position->GetSubChart(&subChart);
  const bool ownSubChart = subChart && (subChart.get() == m_subChart.get() || m_wholeSubCharts.count(DataObject(subChart.get())));
  if (!position || !ownSubChart || !IsTakenKind(position->GetKind())) return (void)ignore(box);
  if (position->GetFlags(0) & kSubstituteFlag) {
    Mark(box);
    m_held.emplace_back(box);
    m_substitutes.emplace(box, nullptr);
    if (CDataUnknown* linked = LinkedBox(box)) box = linked;
    position = dynamic_cast<XChPosition*>(box);
  }
  XPtr<XChPosition> formats, parent;
  if (position && position->GetKind() == CPosition::kCoManager && position->GetCoManagerGroup(&formats) && formats)
    Mark(formats.get());
  if (position && position->GetParent(&parent) >= 0 && parent && IsStructural(parent->GetKind())) Mark(parent.get());
  Mark(box);
  m_noBoxes = false;
}

void CCopySelection::addDrawing(CDataUnknown* drawing) {
  CDrawingStyle style;
  auto* item = dynamic_cast<XChDrawing*>(drawing);
  if (item && item->GetDrawingStyle(style) && (style.members & CDrawingStyle::M_BINDING) && style.binding == BIND_BOX) {
    m_held.emplace_back(drawing);
    m_boundDrawings[drawing] = XPtr<CDataUnknown>(DataObject(style.anchor.get()));
    return;
  }
  Mark(drawing);
}

LONG CCopySelection::CopyTo(XProject** out) {
  if (out) *out = nullptr;
  if (GetResult() != 0) return GetResult();
  markAuxLines();
  markBoundDrawings();
  markContext();
  markWholeSubCharts();
  if (GetResult() != 0) return GetResult();
  // Boxes made later in the target must not take a copied box's id.
  TargetProject()->RegisterKey(kPositionClass, Source()->NextKey(kPositionClass));
  m_skipValues = false;
  const LONG result = CCopyStorage::CopyTo(out);
  if (result == 0 && m_receiving) {
    TargetProject()->ExecuteCommand(XCommand(kLinkCode, m_receiving.get(), static_cast<XProject*>(TargetProject())));
    vlxutils::SetBoxDesigns(m_receiving, nullptr, nullptr, false);
  }
  return result;
}

void CCopySelection::markAuxLines() {
  for (const XPtr<CDataUnknown>& line : m_auxLines) {
    CAuxLineStyle style;
    auto* item = dynamic_cast<XChAuxLine*>(line.get());
    const bool ends = item && item->GetAuxLineStyle(style) &&
                      (style.members & CAuxLineStyle::M_POSITION_ONE) && (style.members & CAuxLineStyle::M_POSITION_TWO) &&
                      IsMarked(style.positionOne.get()) && IsMarked(style.positionTwo.get());
    if (ends) {
      Mark(line);
    } else if (!ignore(line)) {
      break;
    }
  }
  m_auxLines.clear();
}

void CCopySelection::markBoundDrawings() {
  for (auto it = m_boundDrawings.begin(); it != m_boundDrawings.end();) {
    Mark(it->first);
    it = IsMarked(it->second.get()) ? m_boundDrawings.erase(it) : std::next(it);
  }
}

void CCopySelection::markContext() {
  XChSubChart* const subChart = m_subChart.get();
  if (!subChart) return;
  Mark(subChart);
  XPtr<XIterator> titles;
  subChart->EnumSubTitles(&titles);
  ForEach(titles, [this](XObj* title) { Mark(title); });
  XPtr<XChIndex> first, second;
  Source()->GetFirstBuiltInIndex(&first, true);
  Source()->GetSecondBuiltInIndex(&second, true);
  Mark(first.get());
  Mark(second.get());
  XPtr<XChScenario> scenario;
  subChart->GetScenario(&scenario);
  Mark(scenario.get());
  XPtr<XDataUnknown> cache;
  if (CDataUnknown* owner = DataObject(scenario.get())) owner->GetSubObject(kChartCacheClass, 0, &cache);
  Mark(cache.get());
  XPtr<XChHierarchy> hierarchy;
  subChart->GetHierarchy(&hierarchy);
  Mark(hierarchy.get());
  XPtr<XChart> chart;
  subChart->GetChart(&chart);
  CDataUnknown* const chartData = DataObject(chart.get());
  if (!chartData) return;
  Mark(chartData);
  XPtr<XIterator> designs;
  chartData->GetSubObjects(kDefaultsClass, &designs);
  ForEach(designs, [this](XObj* design) { Mark(design); });
  XPtr<XChClamping> clamping;
  if (!m_noBoxes && chart->GetClamping(&clamping) >= 0) Mark(clamping.get());
  XPtr<XChSubChart> main;
  if (chart->GetMainSubChart(&main) && main) {
    Mark(main.get());
    if (CPosition* top = main->GetTopPosition()) Mark(static_cast<XChPosition*>(top));
  }
}

void CCopySelection::markWholeSubCharts() {
  for (CDataUnknown* data : m_wholeSubCharts) {
    auto* subChart = dynamic_cast<XChSubChart*>(data);
    if (!subChart) continue;
    Mark(data);
    XPtr<XIterator> titles, drawings, lines;
    subChart->EnumSubTitles(&titles);
    subChart->EnumBoundDrawings(&drawings);
    subChart->EnumAuxLines(&lines);
    for (XIterator* list : {titles.get(), drawings.get(), lines.get()}) ForEach(list, [this](XObj* item) { Mark(item); });
    subChart->ForEachBox([](XChPosition* box, void* self) { static_cast<CCopySelection*>(self)->Mark(box); }, this, false,
                         true);
  }
}

void CCopySelection::count(LONG classId, int step) {
  switch (classId) {
    case kScenarioClass:
    case kHierarchyClass:
    case kChartClass: m_openContainers += step; break;
    case kSubChartClass: m_openSubCharts += step; break;
    case kPositionClass: m_openBoxes += step; break;
    default: break;
  }
}

bool CCopySelection::BeginObject(LONG classId, LONG id, bool write) {
  if (!write) {
    const bool enter = CCopyChart::IsProjectListClass(classId) ||
                       (m_openBoxes > 0 ? classId != kPositionClass : m_openContainers == 0 && m_openSubCharts == 0);
    if (enter) count(classId, 1);
    return enter;
  }
  if (classId == kSubChartClass) return openSubChart(id);
  if (classId == kPositionClass) return openBox(classId, id);
  return CCopyStorage::BeginObject(classId, id, write);
}

// Sub-charts not copied whole are not made: their content goes into the new chart's main one.
bool CCopySelection::openSubChart(LONG id) {
  CDataUnknown* const source = Writing();
  if (source && m_wholeSubCharts.count(source)) return CCopyStorage::BeginObject(kSubChartClass, id, true);
  if (!m_receiving) {
    auto* chart = dynamic_cast<XChart*>(Current());
    if (chart) chart->GetMainSubChart(&m_receiving);
  }
  CDataUnknown* const receiving = DataObject(m_receiving.get());
  if (!receiving) return false;
  Enter(receiving);
  m_skipValues = !m_subChart || source != DataObject(m_subChart.get());
  return true;
}

bool CCopySelection::openBox(LONG classId, LONG id) {
  CDataUnknown* const source = Writing();
  if (const auto substitute = m_substitutes.find(source); substitute != m_substitutes.end()) {
    // Its values and children go into the counterpart of the box it stands for.
    if (!substitute->second) return false;
    Enter(substitute->second.get());
    return true;
  }
  if (auto* subChart = dynamic_cast<XChSubChart*>(Current())) {
    CPosition* const top = subChart->GetTopPosition();
    if (!top) return false;
    Enter(top);
    if (m_noBoxes) fillEmptyChart();
    return true;
  }
  CPosition* const box = AsBox(source);
  CPosition* const into = AsBox(Current());
  bool opened = false;
  if (!box || !into) opened = CCopyStorage::BeginObject(classId, id, true);
  else if (box->GetKind() == CPosition::kGroupNode) return openContainer(into, box, id);
  else if (box->GetKind() == CPosition::kCoManagerGroup) opened = openHead(into, box, id);
  else opened = openOther(into, box, id);
  if (!opened) return false;
  for (auto& [substitute, counterpart] : m_substitutes)
    if (LinkedBox(substitute) == source) counterpart = Current();
  return true;
}

// A container the copy made carries its mark; handing over goes on in the container's owner.
CPosition* CCopySelection::handOver(CPosition* box, bool& marked) {
  marked = m_madeContainers.erase(box) > 0;
  CPosition* const owner = box->GetParentBox();
  if (!owner) return box;
  Replace(owner);
  return owner;
}

// The new container, the last child of the box, takes the arrangement of the source's parent.
bool CCopySelection::openInNewContainer(CPosition* into, CPosition* source, bool marked, LONG id) {
  XPtr<XChPosition> made;
  if (CPosition* container = into->CreateGroup(&made, false) ? AsBox(DataObject(made.get())) : nullptr) {
    if (CPosition* parent = source->GetParentBox()) {
      const LONG style = parent->BranchStyleWord();
      container->SetValueById(CPosition::kBranchStyleValue, &style, 0);
    }
    if (marked) m_madeContainers.emplace(container, XPtr<CDataUnknown>(container));
    Replace(container);
  }
  return CCopyStorage::BeginObject(kPositionClass, id, true);
}

bool CCopySelection::openHead(CPosition* into, CPosition* source, LONG id) {
  bool marked = true;
  if (IsContainer(into)) into = handOver(into, marked);
  return openInNewContainer(into, source, marked, id);
}

bool CCopySelection::openOther(CPosition* into, CPosition* source, LONG id) {
  if (IsContainer(into) && source->GetKind() != CPosition::kCoManager && !IsGrouped(into) &&
      into->BranchStyle() == CPosition::kCoManagerStyle && CChartBoxOps::CoManagerGroup(into)) {
    bool marked = true;
    into = handOver(into, marked);
    return openInNewContainer(into, source, marked, id);
  }
  if (!IsContainer(into) && IsGrouped(into)) return openInNewContainer(into, source, true, id);
  return CCopyStorage::BeginObject(kPositionClass, id, true);
}

// An assistants container goes into the box's reserved one; any other joins the box's containers.
bool CCopySelection::openContainer(CPosition* into, CPosition* source, LONG id) {
  CPosition* const keep = into;
  bool marked = true;
  if (IsContainer(into)) into = handOver(into, marked);
  bool opened = true;
  if (source->BranchStyle() == CPosition::kAssistantsStyle) {
    XPtr<XChPosition> made;
    if (CPosition* reserved = CChartBoxOps::AssistantsGroup(into)) {
      Enter(reserved);
      m_skipValues = true;
    } else if (into->ChildrenInOrder().empty()) {
      opened = CCopyStorage::BeginObject(kPositionClass, id, true);
    } else if (into->CreateGroup(&made, true) && made) {
      Enter(AsBox(DataObject(made.get())));
    } else {
      opened = false;
    }
  } else {
    if (!IsGrouped(into)) regroup(into, true, kKeepArrangement);
    opened = CCopyStorage::BeginObject(kPositionClass, id, true);
  }
  if (opened && !marked) {
    m_held.emplace_back(Current());
    m_returns[Current()] = XPtr<CDataUnknown>(keep);
  }
  return opened;
}

void CCopySelection::regroup(CPosition* box, bool gather, LONG style) {
  XPtr<XChHierarchy> hierarchy;
  box->GetHierarchy(&hierarchy);
  if (auto* owner = dynamic_cast<CHierarchy*>(hierarchy.get())) owner->RegroupChildren(box, gather, style, -1);
}

// Whole sub-charts only: the receiving chart gets one box with a new person.
void CCopySelection::fillEmptyChart() {
  CProject* const target = TargetProject();
  XPtr<XIterator> fieldDefs;
  target->EnumFieldDefs(&fieldDefs);
  if (fieldDefs && fieldDefs->GetSize() > 0)
    target->ExecuteCommand(XCommand(kAddMembersCode, fieldDefs.get(), static_cast<XProject*>(target)));
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  if (!m_receiving || m_receiving->GetScenario(&scenario) < 0 || m_receiving->GetHierarchy(&hierarchy) < 0) return;
  const XPtr<CDataUnknown> box = MakeOrdinaryBox(scenario, DataObject(hierarchy.get()), DataObject(m_receiving->GetTopPosition()));
  XPtr<XChPerson> person;
  if (!box || scenario->CreatePerson(&person) < 0 || !person) return;
  if (const XPtr<XChOffice> holder = PersonHolderOf(box.get()))
    target->ExecuteCommand(XCommand(kAssignCode, person.get(), holder.get()));
}

void CCopySelection::PutValue(LONG id, const void* data, LONG extra) {
  if (IsCachePersonLink(id)) return;
  if (id == -1) {
    m_skipValues = false;
    return CCopyStorage::PutValue(id, data, extra);
  }
  if (m_skipValues) return;
  if (Current() && Current()->GetClassId() == kDrawingClass) return putDrawingValue(id, data, extra);
  CCopyStorage::PutValue(id, data, extra);
}

void CCopySelection::putDrawingValue(LONG id, const void* data, LONG extra) {
  CDataUnknown* const source = Writing();
  const bool withoutBox = m_boundDrawings.count(source) > 0;
  auto* drawing = dynamic_cast<XChDrawing*>(source);
  if (id == kBoundSubChartValue && data && m_subChart && *static_cast<const LONG*>(data) == DataObject(m_subChart.get())->GetKey()) {
    const LONG none = -1;
    return CCopyStorage::PutValue(id, &none, extra);
  }
  if ((id == kBoundBoxValue && withoutBox) || id == kBindingValue) return;
  if (id == kRectValue && m_selection && drawing) {
    const CDRect rect = m_selection->recalcRect(drawing, withoutBox);
    const double sides[4] = {rect.left, rect.top, rect.right, rect.bottom};
    CCopyStorage::PutValue(kRectValue, sides, 4);
    const LONG binding = m_selection->recalcBind(drawing, withoutBox) & 0xFF;
    return CCopyStorage::PutValue(kBindingValue, &binding, 0);
  }
  CCopyStorage::PutValue(id, data, extra);
}

void CCopySelection::EndObject(LONG classId, LONG id, bool write) {
  if (!write) count(classId, -1);
  else if (classId == kPositionClass && AsBox(Current())) return closeBox(classId, id);
  CCopyStorage::EndObject(classId, id, write);
}

void CCopySelection::closeBox(LONG classId, LONG id) {
  CPosition* box = AsBox(Current());
  if (m_substitutes.count(Writing())) return CCopyStorage::EndObject(classId, id, true);
  if (const auto back = m_returns.find(box); back != m_returns.end()) {
    const XPtr<CDataUnknown> container = std::move(back->second);
    m_returns.erase(back);
    CCopyStorage::EndObject(classId, id, true);
    return Replace(container.get());
  }
  if (m_madeContainers.erase(box) && box->GetParentBox()) box = box->GetParentBox();
  const XPtr<CPosition> keep(box);
  const DWORD flags = box->GetFlags(0);
  if ((flags & kGroupedFlag) && !(flags & (kSubstituteFlag | kCoBoxFlag))) tidyContainers(box);
  CPosition* const reserved = CChartBoxOps::AssistantsGroup(box);
  if (reserved && reserved->ChildrenInOrder().empty()) TargetProject()->Delete(static_cast<XDataUnknown*>(reserved));
  CCopyStorage::EndObject(classId, id, true);
  Replace(box->GetParentBox());
}

// Containers that hold one box each are dissolved; empty ones go.
void CCopySelection::tidyContainers(CPosition* box) {
  const std::list<CPosition*> all = box->ChildrenInOrder();
  std::list<CPosition*> children = all;
  if (!children.empty() && children.front() == CChartBoxOps::AssistantsGroup(box)) children.pop_front();
  if (children.size() <= 1) {
    if (all.empty() || !(all.back()->GetFlags(0) & kKeepsContainerFlag)) regroup(box, false, kKeepArrangement);
    return;
  }
  size_t count = children.size();
  std::vector<XPtr<CPosition>> empty;
  for (CPosition* child : children) {
    const std::list<CPosition*> below = child->ChildrenInOrder();
    CPosition* const head = CChartBoxOps::CoManagerGroup(child);
    const size_t held = below.size() - (!below.empty() && below.front() == head ? 1 : 0);
    if (held == 0) empty.emplace_back(child);
    if (held == 1 && !(child->GetFlags(0) & kKeepsContainerFlag) && !head) --count;
  }
  if (count == 0) return regroup(box, false, 0);
  for (auto it = empty.rbegin(); it != empty.rend(); ++it) TargetProject()->Delete(static_cast<XDataUnknown*>(it->get()));
}

}  // namespace vlx

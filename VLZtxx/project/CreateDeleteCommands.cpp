// The create and delete commands.
#include <algorithm>
#include <unordered_set>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/ClassIds.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/auxlines/CAuxLine.h"
#include "project/CCommandTargets.h"
#include "project/CCommandDispatcher.h"
#include "project/CProject.h"
#include "vlx/XBoxTreeEdits.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace vlx {

namespace {

constexpr LONG kNoTarget = 1;
constexpr LONG kRefused = -4;
constexpr LONG kImportMode = 3;
constexpr LONG kFixedConstantId = 100;
constexpr LONG kFormulaFieldReset = 213;

LONG iteratorSize(XIterator* iterator) { return iterator ? iterator->GetSize() : 0; }

// Classes that go as they are.
bool deletesItself(LONG cls) {
  if (IsParameterClass(cls) || (cls >= kReportGroupItemClass && cls <= kProfileItemClass)) return true;
  switch (cls) {
    case kHierarchyClass:
    case kIndexClass:  // the built-in directories are only emptied, before this is asked
    case kDrawingClass:
    case kScenarioClass:
    case kEasyDesignClass:
    case kBoxDesignClass:
    case kProfileClass:
    case kReportClass:
    case kPersonClass:
    case kLegendItemClass:
    case kTableCellClass: return true;
    default: return false;
  }
}

}  // namespace

void CCommandDispatcher::createObjects(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) {
    if (!m_project.IsLoading()) m_project.SetStatus(kNoTarget, false);
    return;
  }
  m_project.BeginUpdate(0, 0, true);
  if (command.value.Tag() != XVariant::kTwoLongs) {
    if (!m_project.IsLoading()) m_project.SetStatus(kRefused, false);
  } else {
    // The 64-bit argument: class id in the high half, id in the low half.
    const LONG classId = command.value.GetSecondLong();
    const LONG id = command.value.GetFirstLong();
    for (; targets.Current() && m_project.GetResult() <= kFailureAbove; targets.Next())
      m_project.Create(targets.Current(), classId, id, nullptr);
  }
  m_project.EndUpdate(0, false);
}

void CCommandDispatcher::collectIndexItems(CDataUnknown* index, std::vector<Held>& doomed) {
  XPtr<XIterator> items;
  index->GetSubObjects(kIndexItemClass, &items);
  XPtr<XObj> item;
  for (items->Restart(); items->GetNext(&item);) {
    XPtr<XDataUnknown> data;
    if (XObjQueryData(item.get(), &data))
      if (CDataUnknown* own = m_project.Own(data)) doomed.emplace_back(own);
  }
}

CDataUnknown* CCommandDispatcher::deletionFor(CDataUnknown* target, std::vector<XPtr<XChPosition>>& boxes) {
  const LONG cls = target->GetClassId();
  if (deletesItself(cls)) return target;
  const auto criteriaOf = [this](CDataUnknown* object) {
    XPtr<XDataUnknown> criteria;
    m_project.GetSubObject(kCriteriaClass, object->GetKey(), &criteria);
    return m_project.Own(criteria);
  };
  CDataUnknown* const owner = target->GetOwner();
  switch (cls) {
    case kOfficeClass: {
      XPtr<XIterator> members;
      if (auto* office = dynamic_cast<XChOffice*>(target)) office->EnumRecords(&members);
      return iteratorSize(members) == 0 ? target : nullptr;
    }
    case kRefGroupClass:
      return target->GetKey() != 0 && owner == &m_project ? criteriaOf(target) : nullptr;
    case kClampingItemClass:
      return owner && owner->GetClassId() == kClampingClass ? criteriaOf(target) : nullptr;
    case kCriteriaClass: return target->GetKey() != 0 ? target : nullptr;
    case kConstantClass: return target->GetKey() != kFixedConstantId ? target : nullptr;
    case kFieldDefClass: {
      auto* fieldDef = dynamic_cast<XChFieldDef*>(target);
      if (fieldDef && fieldDef->GetKind() == efoComputed) {
        const LONG reset[4] = {0, 0, 0, -1};
        target->SetValueById(kFormulaFieldReset, reset, 4);
      }
      return target;
    }
    case kChartClass: {
      if (m_project.GetMode() == kImportMode) return target;
      XPtr<XIterator> charts;
      auto* hierarchy = owner ? dynamic_cast<XChHierarchy*>(owner) : nullptr;
      if (hierarchy) hierarchy->EnumCharts(&charts);
      return hierarchy && iteratorSize(charts) == 1 ? owner : target;
    }
    case kAuxLineClass: {
      // The line goes from every chart: its connection is deleted, with all its parts.
      auto* line = dynamic_cast<CAuxLine*>(target);
      CAuxFmt* connection = line ? line->Connection() : nullptr;
      return connection ? static_cast<CDataUnknown*>(connection) : target;
    }
    case kSubChartClass:
      if (target->GetKey() == -1 || (owner && target->GetKey() == owner->GetKey())) return nullptr;
      m_project.m_cycle.StopRecording();
      return target;
    case kPositionClass: {
      auto* box = dynamic_cast<XChPosition*>(target);
      if (box && box->CanDelete()) {
        m_project.m_cycle.StopRecording();
        boxes.emplace_back(box);
      }
      return nullptr;
    }
    default: return nullptr;
  }
}

// The deepest boxes go first, each box once; a level is counted once a box.
void CCommandDispatcher::removeBoxes(std::vector<XPtr<XChPosition>>& boxes) {
  std::vector<std::pair<LONG, XPtr<XChPosition>>> byLevel;
  for (XPtr<XChPosition>& box : boxes) byLevel.emplace_back(vlxutils::GetPositionLevel(box.get()), std::move(box));
  boxes.clear();
  std::stable_sort(byLevel.begin(), byLevel.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::unordered_set<XChPosition*> met;
  for (const auto& [level, box] : byLevel) {
    if (m_project.GetResult() > kFailureAbove) break;
    if (!met.insert(box.get()).second || !box->CanDelete()) continue;
    XPtr<XChHierarchy> hierarchy;
    box->GetHierarchy(&hierarchy);
    if (auto* edits = dynamic_cast<XBoxTreeEdits*>(hierarchy.get())) edits->RemoveBox(box);
    else m_project.failNotAvailable();
  }
}

void CCommandDispatcher::deleteObjects(const XCommand& command) {
  CCommandTargets targets(command);
  if (!targets.Current()) return;
  m_project.BeginUpdate(0, 0, true);
  std::vector<Held> doomed;
  std::vector<XPtr<XChPosition>> boxes;
  for (; targets.Current(); targets.Next()) {
    CDataUnknown* const target = m_project.Own(targets.Current());
    if (!target) continue;
    const bool builtInIndex = target == m_project.m_registry.BuiltInIndex(0) || target == m_project.m_registry.BuiltInIndex(1);
    if (builtInIndex) collectIndexItems(target, doomed);
    else if (CDataUnknown* doomedObject = deletionFor(target, boxes)) doomed.emplace_back(doomedObject);
  }
  if (!boxes.empty()) removeBoxes(boxes);
  while (!doomed.empty() && m_project.GetResult() <= kFailureAbove) {
    const Held object = doomed.front();
    std::erase(doomed, object);
    if (!object->IsDeleted()) m_project.Delete(static_cast<XDataUnknown*>(object.get()));
  }
  m_project.EndUpdate(0, false);
}

}  // namespace vlx

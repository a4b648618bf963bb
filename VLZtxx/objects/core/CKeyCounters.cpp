#include "objects/core/CKeyCounters.h"
#include "VLZtxx/ClassIds.h"

#include <limits>

namespace vlx {
namespace {

// Keys a constant never gets: a stored expression names a constant by its key in the place where
// these values mark its level variables, and 100 is the project's own constant.
constexpr LONG kConstantKeysSkipped[] = {100, 0x53424108, 0x4C455208};

}  // namespace

CKeyCounters::CKeyCounters() {
  for (LONG classId : {kPictureUrlClass, kPictureFmtClass, kAmountFmtClass, kMoneyFmtClass, kFontFmtClass, kTextFmtClass, kArrowFmtClass, kLineFmtClass, kBckFmtClass, kBoxFmtClass, kShadowFmtClass, kPageFmtClass, kSpacingFmtClass, kLayoutRootClass, kBoxLayoutClass,
                       kFieldDefClass, kScenarioClass, kEasyDesignClass, kBoxDesignClass, kRefGroupClass, kClampingClass, kProfileClass, kReportClass, kIndexClass, kOfficeClass, kPersonClass, kDrawingClass, kAuxLineFormatClass, kConstantClass})
    m_next[classId] = 0;
  m_next[kClampingItemClass] = 1;
}

LONG CKeyCounters::Fold(LONG classId) {
  switch (classId) {
    case kProfileItemClass:  // profile items: field definitions
      return kFieldDefClass;
    case kHierarchyClass:  // hierarchies, records, charts and positions: offices
    case kRecordClass:
    case kChartClass:
    case kPositionClass:
      return kOfficeClass;
    case kCriteriaClass:  // criteria: reference groups
      return kRefGroupClass;
    default:
      return classId;
  }
}

LONG CKeyCounters::NextKey(LONG classId) const {
  const LONG folded = Fold(classId);
  const auto it = m_next.find(folded);
  if (it == m_next.end()) return -1;
  LONG next = it->second;
  if (folded == kConstantClass)
    for (LONG skipped : kConstantKeysSkipped)
      if (next == skipped) return next + 1;
  return next;
}

void CKeyCounters::RegisterKey(LONG classId, LONG key) {
  const auto it = m_next.find(Fold(classId));
  if (it == m_next.end() || it->second > key) return;
  // A key read from a file may be the largest one; the counter then stays on it.
  it->second = key == std::numeric_limits<LONG>::max() ? key : key + 1;
}

}  // namespace vlx

#include "objects/core/CKeyCounters.h"
#include "VLZtxx/ClassIds.h"

#include <algorithm>
#include <limits>

namespace vlx {
namespace {

// Keys a constant never gets: a stored expression names a constant by its key in the place where
// these values mark its level variables, and 100 is the project's own constant.
constexpr LONG kConstantKeysSkipped[] = {100, 0x53424108, 0x4C455208};

}  // namespace

CKeyCounters::CKeyCounters() {
  std::fill(std::begin(m_dense), std::end(m_dense), kNone);
  for (LONG classId : {kPictureUrlClass, kPictureFmtClass, kAmountFmtClass, kMoneyFmtClass, kFontFmtClass, kTextFmtClass, kArrowFmtClass, kLineFmtClass, kBckFmtClass, kBoxFmtClass, kShadowFmtClass, kPageFmtClass, kSpacingFmtClass, kLayoutRootClass, kBoxLayoutClass,
                       kFieldDefClass, kScenarioClass, kEasyDesignClass, kBoxDesignClass, kRefGroupClass, kClampingClass, kProfileClass, kReportClass, kIndexClass, kOfficeClass, kPersonClass, kDrawingClass, kAuxLineFormatClass, kConstantClass})
    add(classId, 0);
  add(kClampingItemClass, 1);
}

void CKeyCounters::add(LONG classId, LONG first) {
  if (classId < 0 && classId >= -kDenseCount) m_dense[-classId - 1] = first;
  else m_next[classId] = first;
}

LONG* CKeyCounters::counter(LONG classId) {
  if (classId < 0 && classId >= -kDenseCount) {
    LONG& dense = m_dense[-classId - 1];
    return dense == kNone ? nullptr : &dense;
  }
  const auto it = m_next.find(classId);
  return it == m_next.end() ? nullptr : &it->second;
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
  const LONG* found = counter(folded);
  if (!found) return -1;
  LONG next = *found;
  if (folded == kConstantClass)
    for (LONG skipped : kConstantKeysSkipped)
      if (next == skipped) return next + 1;
  return next;
}

// Entering raises the counter past the key, but for the largest key, on which the counter stays.
bool CKeyCounters::IsFresh(LONG classId, LONG key) const {
  const LONG* next = counter(Fold(classId));
  return next && key >= *next && key != std::numeric_limits<LONG>::max();
}

void CKeyCounters::RegisterKey(LONG classId, LONG key) {
  LONG* const next = counter(Fold(classId));
  if (!next || *next > key) return;
  // A key read from a file may be the largest one; the counter then stays on it.
  *next = key == std::numeric_limits<LONG>::max() ? key : key + 1;
}

}  // namespace vlx

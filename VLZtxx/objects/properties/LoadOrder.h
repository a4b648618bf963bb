#pragma once
// The order in which the engine library sets itself up when it is loaded. The property factory
// table and the class-level watcher table are constant and exist before any code runs; the static
// objects below them take their initialisation priority from here, so that their order does not
// depend on the order in which the linker meets the translation units. The loader destroys them
// in the reverse order when the library is unloaded.
//
//   module entry        the resource module chosen, the library linked into the resource chain
//   class creators      one step each, in kCreatorOrder (each enters the registry at its head)
//   serializer registry
//   private heap and its lock
//   container of the data-object layer
#include <cstddef>

#include "VLZtxx/ClassIds.h"
#include "platform/Types.h"

namespace vlx::load {

// The classes whose creators register, in registration order. The registry, walked from its
// head, meets them in the reverse order: the author first, the project last.
inline constexpr LONG kCreatorOrder[] = {
    kProjectClass,
    kFieldDefClass,
    kEasyDesignClass,
    kBoxDesignClass,
    kCriteriaClass,
    kRefGroupClass,
    kClampingItemClass,
    kClampingClass,
    kProfileItemClass,
    kProfileClass,
    kReportSummaryClass,
    kReportGroupItemClass,
    kReportSortItemClass,
    kReportSelectionItemClass,
    kReportClass,
    kIndexItemClass,
    kIndexClass,
    kScenarioClass,
    kPersonClass,
    kOfficeClass,
    kHierarchyClass,
    kRecordClass,
    kAuxLineFormatClass,
    kAuxLineClass,
    kDrawingClass,
    kFieldValueClass,
    kChartClass,
    kSubChartClass,
    kSubTitleClass,
    kPositionClass,
    kConnectorClass,
    kFieldClass,
    kConstantClass,
    kItemLabelClass,
    kItemFieldClass,
    kItemsRowClass,
    kSeparatorClass,
    kRowsCellClass,
    kGridLineClass,
    kAuthorClass,
    kDefaultsClass,
    kDesignListClass,
    kDesignItemClass,
};
inline constexpr std::size_t kCreatorCount = sizeof kCreatorOrder / sizeof kCreatorOrder[0];

// Priorities 101 to 1000 are the toolchain's own.
inline constexpr int kModuleEntry = 1050;
inline constexpr int kFirstCreator = 1100;
inline constexpr int kSerializerRegistry = kFirstCreator + static_cast<int>(kCreatorCount);
inline constexpr int kDataHeap = kSerializerRegistry + 1;
inline constexpr int kDataContainer = kDataHeap + 1;

// The priority of a class's creator. A class outside the list has none: asked for one where a
// priority is required, the build fails.
constexpr int CreatorPriority(LONG classId) {
  for (std::size_t i = 0; i < kCreatorCount; ++i)
    if (kCreatorOrder[i] == classId) return kFirstCreator + static_cast<int>(i);
  throw "a class without a creator";
}

constexpr bool CreatorsDistinct() {
  for (std::size_t i = 0; i < kCreatorCount; ++i)
    if (CreatorPriority(kCreatorOrder[i]) != kFirstCreator + static_cast<int>(i)) return false;
  return true;
}
static_assert(CreatorsDistinct(), "one creator per class");

}  // namespace vlx::load

// Gives a static object of the library its place in the load order:
//   static CChart::Creator s_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(-42));
#define VLX_LOAD_STEP(priority) __attribute__((init_priority(priority)))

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

#include "platform/Types.h"

namespace vlx::load {

// The classes whose creators register, in registration order. The registry, walked from its
// head, meets them in the reverse order: the author first, the project last.
inline constexpr LONG kCreatorOrder[] = {
    -48,   // CProject
    -18,   // CFieldDef
    -16,   // CEasyDesign
    -15,   // CBoxDesign
    4020,  // CCriteria
    -14,   // CRefGroup
    -52,   // CClampingItem
    -13,   // CClamping
    -53,   // CProfileItem
    -12,   // CProfile
    -55,   // CRepSummary
    -58,   // CRepGroupItem
    -57,   // CRepSortItem
    -56,   // CRepSelItem
    -11,   // CReport
    -54,   // CIndexItem
    -10,   // CIndex
    -17,   // CScenario
    -8,    // CPerson
    -9,    // COffice
    -47,   // CHierarchy
    -45,   // CRecord
    -44,   // CAuxFmt
    -43,   // CAuxLine
    -36,   // CDrawing
    -46,   // CFieldVal
    -42,   // CChart
    -41,   // CSubChart
    -40,   // CSubTitle
    -39,   // CPosition
    -38,   // COnnector
    -37,   // CFieldFmt
    -33,   // CConstant
    -60,   // CItemLabel
    -59,   // CItemField
    -62,   // CItemsRow
    -61,   // CSeparator
    -63,   // CRowsCell
    -64,   // CGridLine
    -35,   // CAuthor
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
static_assert(kCreatorCount == 40 && CreatorsDistinct(), "one creator per class, forty in all");

}  // namespace vlx::load

// Gives a static object of the library its place in the load order:
//   static CChart::Creator s_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(-42));
#define VLX_LOAD_STEP(priority) __attribute__((init_priority(priority)))

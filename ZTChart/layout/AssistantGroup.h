#pragma once

#include "layout/MakerArena.h"

namespace nsLayout {

class IContour;

// Boxes of the owner's later assistant groups: their assistants join the first group's list, and
// the boxes are set up and placed with that group's box. Only the makers of assistant groups hold
// them, as a chain in the arena.
struct CJoinedList {
  explicit CJoinedList(IContour* b) : box(b) {}
  IContour* box;
  CJoinedList* next = nullptr;
};

class CAssistantGroup {
public:
  void JoinList(IContour* box, CMakerArena* arena) {
    CJoinedList** end = &m_pJoinedLists;
    while (*end)
      end = &(*end)->next;
    *end = CMakerArena::Make<CJoinedList>(arena, box);
  }

  CJoinedList* m_pJoinedLists = nullptr;
};

}  // namespace nsLayout

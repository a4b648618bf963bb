#pragma once

#include <cstddef>

#include "layout/MakerArena.h"
#include "layout/Spacing.h"

namespace nsLayout {

class IOutline;

// Settings of one layout pass, shared by every maker of the pass, and the memory of its makers.
// The layout's own context stands in its arena and goes with it.
struct CLayoutContext {
  int m_nOrientation = 0;  // 0 top-down, 1 left-to-right, 2 right-to-left, 3 bottom-up
  int m_nAlignment = 1;    // row alignment: 1 top, 2 middle, 3 bottom (in the maker frame)
  double m_dDrillWidth = 0.0;
  double m_dDrillHeight = 0.0;
  bool m_bSetupOnly = false;
  CMakerArena* m_pArena = nullptr;
  // The deepest stack and the longest list of the walks so far (see WalkPass).
  size_t m_nWalkDepth = 0;
  size_t m_nWalkItems = 0;
  // The spacing record made last, which the makers that follow share while theirs are the same,
  // and the box spacings in inches it was made of.
  const CSpacing* m_pSpacing = nullptr;
  double m_aSpacingRead[9] = {};

  // The record of a box's nine spacings in inches (IContour::EmployeeSpace).
  const CSpacing* SharedSpacing(const double (&inches)[9]);
  void TakeSettings(const CLayoutContext& from) {
    m_nOrientation = from.m_nOrientation;
    m_nAlignment = from.m_nAlignment;
    m_dDrillWidth = from.m_dDrillWidth;
    m_dDrillHeight = from.m_dDrillHeight;
    m_bSetupOnly = from.m_bSetupOnly;
  }

  static CLayoutContext FromOutline(const IOutline& outline, bool setupOnly);
};

}  // namespace nsLayout

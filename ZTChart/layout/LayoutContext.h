#pragma once

#include "layout/MakerArena.h"
#include "layout/Spacing.h"

namespace nsLayout {

class IOutline;

// Settings of one layout pass, shared by every maker of the pass.
struct CLayoutContext {
  int m_nOrientation = 0;  // 0 top-down, 1 left-to-right, 2 right-to-left, 3 bottom-up
  int m_nAlignment = 1;    // row alignment: 1 top, 2 middle, 3 bottom (in the maker frame)
  double m_dDrillWidth = 0.0;
  double m_dDrillHeight = 0.0;
  bool m_bSetupOnly = false;
  // The spacing record made last, which the makers that follow share while theirs are the same.
  const CSpacing* m_pSpacing = nullptr;

  const CSpacing* SharedSpacing(const CSpacing& spacing, CMakerArena* arena) {
    if (!m_pSpacing || !(*m_pSpacing == spacing))
      m_pSpacing = CMakerArena::Make<CSpacing>(arena, spacing);
    return m_pSpacing;
  }

  static CLayoutContext FromOutline(const IOutline& outline, bool setupOnly);
};

}  // namespace nsLayout

#pragma once

namespace nsLayout {

class IOutline;

// Settings of one layout pass, shared by every maker of the pass.
struct CLayoutContext {
  int m_nOrientation = 0;  // 0 top-down, 1 left-to-right, 2 right-to-left, 3 bottom-up
  int m_nAlignment = 1;    // row alignment: 1 top, 2 middle, 3 bottom (in the maker frame)
  double m_dDrillWidth = 0.0;
  double m_dDrillHeight = 0.0;
  bool m_bSetupOnly = false;

  static CLayoutContext FromOutline(const IOutline& outline, bool setupOnly);
};

}  // namespace nsLayout

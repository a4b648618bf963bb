#include "layout/LayoutContext.h"

#include "ZTChart/layout/IOutline.h"

namespace nsLayout {

namespace {

// The alignment of one row in the maker frame, from the field of the alignment word that lies
// across the levels in this orientation.
int AlignmentFor(int orientation, int word) {
  const bool vertical = orientation == 1 || orientation == 2;
  const int field = vertical ? (word >> 2) & 3 : word & 3;
  const bool mirrored = orientation == 2 || orientation == 3;
  if (field == 2)
    return 2;
  if (field == 3)
    return mirrored ? 1 : 3;
  return mirrored ? 3 : 1;
}

}  // namespace

CLayoutContext CLayoutContext::FromOutline(const IOutline& outline, bool setupOnly) {
  CLayoutContext c;
  int orientation = 0;
  outline.MapOrientation(orientation);
  c.m_nOrientation = orientation >= 0 && orientation <= 3 ? orientation : 0;
  int word = 0;
  outline.BoxAlignment(word);
  c.m_nAlignment = AlignmentFor(c.m_nOrientation, word);
  outline.DrillSize(c.m_dDrillWidth, c.m_dDrillHeight);
  c.m_bSetupOnly = setupOnly;
  return c;
}

}  // namespace nsLayout

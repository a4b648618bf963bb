#include "layout/LayoutContext.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "ZTChart/layout/DoLayout.h"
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

const CSpacing* CLayoutContext::SharedSpacing(const double (&inches)[9]) {
  // Most boxes follow one with the same spacings: the same bits give the same record. The bits
  // are compared all at once, without a call.
  uint64_t differ = 0;
  for (size_t i = 0; i < std::size(inches); ++i)
    differ |= std::bit_cast<uint64_t>(inches[i]) ^ std::bit_cast<uint64_t>(m_aSpacingRead[i]);
  if (m_pSpacing && differ == 0)
    return m_pSpacing;
  std::memcpy(m_aSpacingRead, inches, sizeof inches);
  CSpacing spacing;
  spacing.m_nChildGap = ToLayoutUnits(inches[5]);
  spacing.m_nSpace6 = ToLayoutUnits(inches[6]);
  spacing.m_nAttachX = ToLayoutUnits(inches[7]);
  spacing.m_nBusDrop = ToLayoutUnits(inches[8]);
  spacing.m_nSiblingGap = ToLayoutUnits(inches[2]);
  spacing.m_nRowGap = ToLayoutUnits(inches[3]);
  spacing.m_nBusToChildren = ToLayoutUnits(inches[1]);
  spacing.m_nBoxToBus = ToLayoutUnits(inches[0]);
  spacing.m_nSubtreeGap = ToLayoutUnits(inches[4]);
  if (!m_pSpacing || !(*m_pSpacing == spacing))
    m_pSpacing = CMakerArena::Make<CSpacing>(m_pArena, spacing);
  return m_pSpacing;
}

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

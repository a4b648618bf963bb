#pragma once

namespace nsLayout {

// The spacings of a box's branch in layout units, as the box's style gives them. Most boxes of a
// chart have the same, so the makers share one record until one of them changes a value.
struct CSpacing {
  int m_nChildGap = 0;
  int m_nSpace6 = 0;
  int m_nAttachX = 0;
  int m_nBusDrop = 0;
  int m_nSiblingGap = 0;
  int m_nRowGap = 0;
  int m_nBusToChildren = 0;
  int m_nBoxToBus = 0;
  int m_nSubtreeGap = 0;
  bool operator==(const CSpacing&) const = default;
};

}  // namespace nsLayout

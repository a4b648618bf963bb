#include "ZTChart/elements/lines/CZTAuxLine.h"

#include "ZTChart/elements/boxes/CZTBox.h"

void CZTAuxLine::GetDirectionPoint(EBoxEdge edge, CPoint& direction) {
  switch (edge) {
    case ebeLeft: direction = CPoint(-1, 0); break;
    case ebeTop: direction = CPoint(0, -1); break;
    case ebeRight: direction = CPoint(1, 0); break;
    case ebeBottom:
    case ebeCentre: direction = CPoint(0, 1); break;
    default: break;
  }
}

bool CZTAuxLine::IsConnectedToFreeFormBox() const {
  for (const CZTBox* end : m_pBoxes)
    if (end && end->IsFreeFormElement()) return true;
  return false;
}

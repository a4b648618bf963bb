#include "ZTChart/elements/lines/CZTAuxLine.h"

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

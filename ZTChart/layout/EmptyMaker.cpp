#include "layout/EmptyMaker.h"

namespace nsLayout {

CEmptyMaker::CEmptyMaker(IContour* box, int assistants) : CLayoutMaker(box, 256), m_bEmpty(assistants == 0) {}

}  // namespace nsLayout
